// Puts the shop's managers into the game scene.
#pragma once

class ShopSetup {
public:
    // Adds the shop's contributor to "game_01" (call before the scene loads).
    static void Register();
};
