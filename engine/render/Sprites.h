// Named pictures: the built-in ones the engine draws itself ("white",
// "circle", "coin", "star", "ball", "glow") and PNG files registered by name.
//
// Pictures live in memory once; each graphics device uploads a texture the
// first time it draws one. Built-in pictures are light so that a tint colour
// gives them their hue (the coin icon is tinted gold by its rich-text tag).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

class Sprites {
public:
    static bool Has(const std::string& name);
    // Loads a PNG under `name`; false with one error line naming the file when it cannot be read.
    static bool Load(const std::string& name, const std::string& pngPath);
    // Registers a picture from RGBA bytes (width * height * 4).
    static void Register(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
    // Size in pixels; zero when unknown.
    static Vector2 Size(const std::string& name);
    // Frame `index` of a named picture: "name" for 0, else "name_index" when registered.
    static std::string FrameName(const std::string& name, int index);
    static std::vector<std::string> Names();

    // Internal: the picture, built-in ones made on first use; null when unknown.
    static SDL_Surface* Surface(const std::string& name);
};
