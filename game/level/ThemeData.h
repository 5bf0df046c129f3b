// One visual theme of the level, as authored in assets/themes.json: the
// camera's background colour, the decoration colour, the bumpers' gradient
// and the materials the level's parts take while the theme is in force.
//
// Each theme owns its materials (made when the catalogue loads). The level's
// parts draw with the level's shared materials (the walls', the background
// panel's, the pins', ...), which ThemeManager repaints with the look of the
// theme in force, so that one change recolours every wall at once.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/gameplay/obstacles/ColorGradient.h"

struct ThemeData {
    std::string name;

    // The colour of the level's unbreakable parts, kept with the theme for
    // the looks that ask for it (the walls themselves take WallMaterial).
    Color m_ColorIndestructible;
    Color m_ColorBackground;   // the camera's background colour
    Color m_ColorDecorLevel;   // the decoration's colour (its shade is halfway to black)
    ColorGradient m_ColorBumper;  // the bumpers' colours, low to high

    MaterialPtr WallMaterial;           // side walls, slides, thin walls, the final bucket
    MaterialPtr DecorFondMaterial;      // the panel behind the level
    MaterialPtr PinMaterial;            // pachinko pins and the blades' pins
    MaterialPtr SpinningBladeMaterial;  // spinning blades
    // The background plane far behind the level: a vertical gradient (its
    // texture) times its colour. Flat parts given this material show the colour.
    MaterialPtr BackgroundMaterial;
};
