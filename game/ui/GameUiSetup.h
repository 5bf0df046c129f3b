// Puts the game's screens into the scenes: the loading screen into
// "launcher_01"; the main menu (the start screen's play control), the
// end-of-level overlay, the HUD, the tutorial hint, the settings button and
// panel, the lose screen, the popup service and the menu flow into
// "game_01"; and registers each screen's gallery states.
#pragma once

class GameUiSetup {
public:
    static constexpr const char* LoadingContributor = "loading_screen";
    static constexpr const char* StartContributor = "start_screen";
    static constexpr const char* LevelEndContributor = "level_end_overlay";
    // The win screen; without it the menu flow shows the plain overlay after a win.
    static constexpr const char* WinContributor = "win_screen";
    static constexpr const char* PopupContributor = "popups";
    // The menu's screens and the HUD, then the flow that switches them.
    static constexpr const char* MenuContributor = "menu_screens";
    static constexpr const char* MenuFlowContributor = "menu_flow";
    // The rewarded extra-ball offers (their buttons and manager).
    static constexpr const char* OffersContributor = "offers";
    // The banner request, the inactivity rectangle and the menu's native advert.
    static constexpr const char* AdPlacementsContributor = "ad_placements";

    // Every screen's contributor and gallery states (call before the first scene loads).
    static void Register();
    // Only the start screen with the play control (the level harness, which
    // plays levels without the other screens). Register keeps its place.
    static void RegisterStartScreen();
};
