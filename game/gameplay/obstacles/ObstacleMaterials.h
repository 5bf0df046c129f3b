// The shared materials of the obstacles, one per kind, and the colours of
// their numbers. Every gate of a kind draws with the same material, so a
// theme that sets a material's colour recolours every obstacle of that kind
// at once (the gates' number shading is a tint over it). The pattern walls
// use the level's wall material (LevelTemplates::WallMaterial).
//
//   ObstacleMaterials::Multiplicator()->SetColor(theme.gateColor);
//   ObstacleMaterials::NumberColor = Color::white();   // read when a gate is built
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class ObstacleMaterials {
public:
    static const MaterialPtr& Multiplicator();
    static const MaterialPtr& Substractor();
    static const MaterialPtr& Mystery();        // the cover of hidden gates
    static const MaterialPtr& Bumper();
    static const MaterialPtr& Teleporter();
    static const MaterialPtr& SpinningBlade();
    static const MaterialPtr& Pin();            // pachinko pins and the blades' pins
    static const MaterialPtr& BreakableWall();
    static const MaterialPtr& MultiplierBucket();
    // The zoned look's jelly material for a gate number (one per number, made on first use).
    static const MaterialPtr& ZonedGate(bool multiplier, int value);
    // Every material above that exists, for a theme or a test to walk.
    static std::vector<MaterialPtr> All();

    // Gate numbers and labels: fill and outline.
    static inline Color NumberColor = Color::white();
    static inline Color NumberOutline = Color(0.08f, 0.08f, 0.12f, 1.f);

    // Sets every material back to the default colours.
    static void ResetColors();
};
