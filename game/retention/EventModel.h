// One authored pickup-event theme: the look of its collectible, its title
// (a text-table key), its icon sprite, and the body of the start
// notification (carried; no notification is posted).
#pragma once
#include <string>

#include "game/retention/CollectibleTypes.h"

struct EventModel {
    CollectibleTypes type = CollectibleTypes::Sun;
    std::string eventName;  // the title shown ("Summer Sun")
    std::string icon;       // sprite; "" = the collectible's own look
    std::string notificationBody;
};
