// The fifteen collectible looks, drawn in code as vector pictures: sprite
// "collectible_<Name>" ("collectible_Sun"), registered on first use. The
// level's collectible, the event panels' icons and the flying pickup all
// draw from them.
#pragma once
#include <string>

#include "game/retention/CollectibleTypes.h"

class CollectibleLooks {
public:
    // The sprite of a look, registered the first time it is asked for.
    static std::string SpriteFor(CollectibleTypes type);
    // Every look on a screen canvas, for the gallery.
    static void RegisterGallery();
};
