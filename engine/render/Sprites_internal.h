// The pictures behind the named sprites, for the graphics device that
// uploads them; nothing else in the engine or the game touches SDL surfaces.
#pragma once
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

struct SpritesInternal {
    // The picture, built-in ones made on first use; null when unknown.
    // Vector sprites at their natural size, or at the bucket that serves
    // `drawnPixels`.
    static SDL_Surface* Surface(const std::string& name);
    static SDL_Surface* Surface(const std::string& name, Vector2 drawnPixels);
};
