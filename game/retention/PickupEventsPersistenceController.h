// The pickup events' stored state, "Ostrel_PickupEvents_<key>".
#pragma once
#include "game/retention/AbstractPersistenceController.h"

// Names the keys under which the event state is stored and gives them the prefix that sets them
// apart from other stored state. The texts are part of saved data: after a change to a key or the
// prefix, values saved under the old one are no longer found.
class PickupEventsPersistenceController : public AbstractPersistenceController {
public:
    static constexpr const char* EventIndex = "eventIndex";
    static constexpr const char* CollectibleCount = "collectibleCount";
    static constexpr const char* RewardsClaimed = "rewardsClaimed";
    static constexpr const char* EventStartTimestamp = "eventStartTimestamp";
    static constexpr const char* LastAppOpenTimestamp = "lastAppOpenTimestamp";
    static constexpr const char* IsFirstEventScheduled = "isFirstEventScheduled";
    static constexpr const char* IsFirstTimeVisitingEvent = "isFirstTimeVisitingEvent";
    static constexpr const char* IsNotificationScheduled = "isNotificationScheduled";
    static constexpr const char* HasNotificationAuthorization = "hasNotificationAuthorization";

    std::string KeyPrefix() const override { return "PickupEvents"; }
};
