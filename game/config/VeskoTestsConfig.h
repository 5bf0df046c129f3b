// Launch test switches. Only FeverEnding (the fever ending may show) and
// AmbientSounds (ambient sound plays) are read by the game.
#pragma once

struct VeskoTestsConfig {
    bool ActivateVersion1_6 = false;
    bool NoHand = false;
    bool Balancing = false;
    bool LeaderboardBalancing = false;
    bool BonusLevelProgression = false;
    bool ZoningTheme = false;
    bool ShopObstacle = false;
    bool ShopPercent = false;
    bool SpecialShape = false;
    bool StrongMultiplierLevels = false;
    bool FeverEnding = true;
    bool AmbientSounds = false;
    bool ColorBalls = false;
    bool ShowCrossPromo = false;
    bool DeviceQuality = false;
    bool FixedMultiplier = false;
    bool LimitedReleaseRate = false;
    bool BetterVisuals = false;
    bool MysyteryBoxes = true;
};
