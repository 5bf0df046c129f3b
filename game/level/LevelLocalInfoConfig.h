// Proportions the procedural generator keeps for itself.
#pragma once

struct LevelLocalInfoConfig {
    // Height of an obstacle line relative to the gap between two lines.
    float m_RatioHauteurMultiplicateurBifurcetion = 1.f;
    // Thickness of the generated thin walls and of the pachinko pins.
    float m_widthPatternWall = 0.5f;
};
