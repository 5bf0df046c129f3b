// A drawing target in memory: an SDL surface with SDL's software renderer,
// so frames can be drawn and saved as PNG without any display.
#pragma once
#include <memory>
#include <string>

#include "engine/render/GraphicsDevice.h"

struct SDL_Surface;

class OffscreenTarget {
public:
    // A width x height target; check ok() (an error line is logged on failure).
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return m_Device != nullptr; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    GraphicsDevice* device() const { return m_Device.get(); }

    // Writes what was last drawn; false with one error line naming the path.
    bool SavePNG(const std::string& path) const;
    // RGBA of one pixel (x from the left, y from the top), for tests.
    uint32_t PixelRGBA(int x, int y) const;

private:
    int m_Width, m_Height;
    SDL_Surface* m_Surface = nullptr;
    void* m_Renderer = nullptr;
    std::unique_ptr<GraphicsDevice> m_Device;
};
