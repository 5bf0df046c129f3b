// The templates the level builds from its own parts, registered by name:
//
//   "LevelStep"  a step's root, carrying its LevelStep
//   "Wall"       a side wall: pivot at its foot, a y scale of S covers S units upward
//   "Glisiere"   a funnel slide: pivot at its low end, a y scale of L makes a
//                straight ramp of length L along its up axis (x scale +-1 mirrors it)
//   "Fond"       the background panel: pivot at the middle of its bottom edge,
//                a scale of (w, h) spans w by h upward
//
// Walls and slides are solid on the "Wall" layer. Every wall and slide
// shares one material, and every background another, so a theme repaints
// them all at once.
#pragma once
#include "engine/render/Material.h"
#include "game/level/LevelCatalogue.h"

class LevelTemplates {
public:
    static constexpr const char* LevelStepName = "LevelStep";
    static constexpr const char* WallName = "Wall";
    static constexpr const char* GlisiereName = "Glisiere";
    static constexpr const char* FondName = "Fond";

    // (Re)registers the four templates with these sizes and colours.
    static void Register(const LevelTemplateSizes& sizes);

    static const MaterialPtr& WallMaterial();
    static const MaterialPtr& FondMaterial();
};
