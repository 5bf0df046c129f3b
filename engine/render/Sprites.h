// Named pictures: the built-in ones the engine draws itself ("white",
// "circle", "coin", "star", "ball", "glow"), PNG files registered by name,
// and vector drawings (the icons "icon_*", the flags "flag_*", skins), which
// are rasterised at the size they are drawn so they stay crisp at any size.
//
// A vector sprite keeps one raster per size bucket: sizes round up to a step
// of an eighth of their power of two (4 px up to 63, 8 up to 127, 16 up to
// 255, ...), so 48, 64, 96, 128 and 256 px are exact and an animated size
// builds a handful of rasters, not one per frame. Rasters stop at 1024 px;
// larger pictures are that raster scaled.
//
// Pictures live in memory once; each graphics device uploads a texture the
// first time it draws one. Built-in pictures are light so that a tint colour
// gives them their hue (the coin icon is tinted gold by its rich-text tag).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorDrawing.h"

class Sprites {
public:
    static bool Has(const std::string& name);
    // Loads a PNG under `name`; false with one error line naming the file when it cannot be read.
    static bool Load(const std::string& name, const std::string& pngPath);
    // Registers a picture from RGBA bytes (width * height * 4).
    static void Register(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba);
    // Registers a vector drawing; `size` is its natural size in pixels (what
    // Size reports), the drawing's view box when left zero. Replaces any
    // picture of that name.
    static void RegisterVector(const std::string& name, const VectorDrawing& drawing, Vector2 size = {});
    static bool IsVector(const std::string& name);
    // The raster long side serving a drawing `pixels` long (see above).
    static int SizeBucket(float pixels);
    // The raster of a named sprite drawn over `drawnPixels` (a vector one is
    // rasterised for that size; any other is its one picture); for tests and tools.
    static VectorDrawing::Raster Pixels(const std::string& name, Vector2 drawnPixels);
    // Size in pixels; zero when unknown.
    static Vector2 Size(const std::string& name);
    // Frame `index` of a named picture: "name" for 0, else "name_index" when registered.
    static std::string FrameName(const std::string& name, int index);
    static std::vector<std::string> Names();

    // The key a device caches that surface's texture under: the name, with the bucket for vector sprites.
    static std::string TextureKey(const std::string& name, Vector2 drawnPixels);
    // (The pictures themselves, for the graphics device: Sprites_internal.h.)
};
