/*
 * Builds a chain in which each link needs the one before: an SDL surface, a software renderer
 * drawing into it, and a GraphicsDevice on that renderer. The device is made last, so ok() is true
 * only when the whole chain stands. Frames go in through device(); SavePNG and PixelRGBA then read
 * the surface's memory directly.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

OffscreenTarget::OffscreenTarget(int width, int height) : m_Width(width), m_Height(height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError(Format("Offscreen target: bad size {0}x{1}", width, height));
        return;
    }
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_Surface) {
        Debug::LogError(Format("Offscreen target: cannot make a {0}x{1} surface: {2}", width, height, SDL_GetError()));
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_Surface);
    if (!r) {
        Debug::LogError(Format("Offscreen target: no software renderer: {0}", SDL_GetError()));
        return;
    }
    m_Renderer = r;
    m_Device = std::make_unique<GraphicsDevice>(r);
}

// Tears down in the reverse order of construction; the renderer draws into the surface, so the
// surface goes last. The null checks cover a constructor that returned early.
OffscreenTarget::~OffscreenTarget() {
    m_Device.reset();  // its textures belong to the renderer
    if (m_Renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(m_Renderer));
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

bool OffscreenTarget::SavePNG(const std::string& path) const {
    if (!m_Surface) {
        Debug::LogError(Format("Screenshot {0}: no offscreen target", path));
        return false;
    }
    // The software renderer may keep alpha below 1 where translucent shapes
    // were drawn over the clear colour; a screenshot is opaque like the screen.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(m_Surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) {
        Debug::LogError(Format("Screenshot {0}: {1}", path, SDL_GetError()));
        return false;
    }
    // RGBA32 lays the bytes out as R, G, B, A on any endianness, so alpha is byte 3 of a pixel.
    // Rows step by pitch, which may exceed width * 4.
    auto* p = static_cast<uint8_t*>(copy->pixels);
    for (int y = 0; y < copy->h; ++y)
        for (int x = 0; x < copy->w; ++x) p[y * copy->pitch + x * 4 + 3] = 255;
    int rc = IMG_SavePNG(copy, path.c_str());
    SDL_FreeSurface(copy);
    if (rc != 0) {
        Debug::LogError(Format("Screenshot {0}: cannot write the PNG: {1}", path, IMG_GetError()));
        return false;
    }
    return true;
}

// Red lands in the top byte, so opaque red reads 0xFF0000FF. A point outside the target gives 0,
// the same as transparent black.
uint32_t OffscreenTarget::PixelRGBA(int x, int y) const {
    if (!m_Surface || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch + x * 4;
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
