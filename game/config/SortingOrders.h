// Where everything the game draws on screen sits in the drawing order, by
// name: every canvas the game makes takes its sortingOrder from here, so two
// screens never fight over a number and a new screen finds its place by
// reading one table. Higher lies on top and takes the pointer first.
//
// World canvases (numbers on gates, counts on cups) are drawn with the world,
// under every screen canvas whatever their order; they keep World.
#pragma once

namespace SortingOrders {

// Canvases hanging in the level (gate numbers, cup counts, star gauges).
inline constexpr int World = 0;
// The menu's invisible tap-to-play area, under every screen's own controls.
inline constexpr int PlayArea = -10;
// The start screen of a level: the play control and its hint.
inline constexpr int Menu = 10;
// What stays on screen while playing (counters, pause).
inline constexpr int Hud = 20;
// The skin shop's drawer, over the menu and the HUD.
inline constexpr int Drawer = 30;
// The end of a level: won or lost.
inline constexpr int LevelEnd = 50;
// Banners that slide in over the play (the bonus-level notice).
inline constexpr int Banner = 60;
// Popups, one at a time, over a dimmed backdrop.
inline constexpr int Popup = 70;
// Where an advert is shown (the placeholder drawn while no advert SDK runs).
inline constexpr int Advert = 80;
// The launcher's loading screen, over the first frames of the game scene.
inline constexpr int Loading = 100;
// Full-screen blockers that hold the game back (no connection).
inline constexpr int Blocker = 1000;
// Debug overlays, over everything the player would see.
inline constexpr int Debug = 2000;

}  // namespace SortingOrders
