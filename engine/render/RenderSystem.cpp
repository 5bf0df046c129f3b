/*
 * Runs one frame from start to finish: gather visible renderers, sort them, draw them layer by
 * layer, then add the overlay and close the frame. The engine reaches RenderFrame through a
 * registered phase object, and the device and the two hooks are file-level state set beforehand.
 * Without a camera the world is skipped, but the background and overlay are still drawn.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace {
// Not owned: whoever destroys the device must first set another or null here.
GraphicsDevice* g_Device = nullptr;
std::function<const DrawList*()> g_Overlay;
std::function<void(GraphicsDevice&)> g_After;
RenderStats g_Last;

class RenderPhase final : public EngineSystem {
public:
    void OnRender() override { RenderSystem::RenderFrame(); }
};
RenderPhase g_Phase;

// Sort keys copied once per renderer. The texture pointer refers to a string held elsewhere, so
// that string must stay in place until the frame's drawing is done.
struct Entry {
    Renderer* r;
    float depth;
    int order;
    const std::string* texture;
    uint64_t material;
    uint64_t id;
};

// Depths closer than this count as the same layer (so one layer batches by material).
float DepthKey(float z) { return std::round(z * 1000.f) / 1000.f; }
}  // namespace

void RenderSystem::Install() { Engine::AddSystem(&g_Phase, 1000); }
void RenderSystem::SetDevice(GraphicsDevice* d) { g_Device = d; }
GraphicsDevice* RenderSystem::device() { return g_Device; }
void RenderSystem::SetOverlaySource(std::function<const DrawList*()> source) { g_Overlay = std::move(source); }
void RenderSystem::SetAfterOverlay(std::function<void(GraphicsDevice&)> fn) { g_After = std::move(fn); }
const RenderStats& RenderSystem::lastFrame() { return g_Last; }

void RenderSystem::RenderFrame() {
    GraphicsDevice* dev = g_Device;
    if (!dev) return;
    const auto start = std::chrono::steady_clock::now();
    Camera* cam = Camera::main();
    dev->BeginFrame(cam ? cam->backgroundColor : Color::Hex(0x2B2D42));
    if (cam) {
        RenderContext ctx(*dev, *cam);
        // Static only to reuse its memory; it is refilled each frame.
        static std::vector<Entry> list;
        list.clear();
        for (Renderer* r : Renderer::Active()) {
            if (r->batched() || r->IsDestroying() || !r->isActiveAndEnabled()) continue;
            Vector3 c = ctx.ToCamera(r->transform()->position());
            if (!ctx.Visible(c, r->cullRadius())) continue;
            const MaterialPtr& m = r->sharedMaterial();
            list.push_back({r, DepthKey(c.z), r->sortingOrder, &r->textureName(), m ? m->id() : 0, r->GetInstanceID()});
        }
        // Texture names are compared by content, so equal names group even when held by different
        // materials. std::sort is not stable, so the instance id settles ties; otherwise
        // overlapping renderers could swap places between frames.
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            if (a.depth != b.depth) return a.depth > b.depth;  // far first
            if (a.order != b.order) return a.order < b.order;
            if (*a.texture != *b.texture) return *a.texture < *b.texture;
            if (a.material != b.material) return a.material < b.material;
            return a.id < b.id;
        });
        // ToCamera subtracts the camera position added below, which leaves just the world offset
        // turned into camera space.
        const bool shadows = QualitySettings::shadowsEnabled() && QualitySettings::shadowDistance() > 0.f;
        // Shadows fall down-right, a tenth of a unit per unit of height above the floor.
        ctx.shadowOffset = ctx.ToCamera(cam->transform()->position() + Vector3(0.12f, -0.16f, 0.f));
        int drawn = 0;
        // Exact comparison of depths works because DepthKey has rounded them: 5.0001 and 5.0004
        // both become 5 and share a layer.
        for (size_t i = 0; i < list.size();) {
            // One depth layer: its shadows under it, then its renderers.
            size_t j = i;
            while (j < list.size() && list[j].depth == list[i].depth) ++j;
            // All shadows of a layer go down before its first renderer, so they never darken a
            // neighbour at the same depth. Only untextured renderers cast one.
            if (shadows && list[i].depth <= QualitySettings::shadowDistance()) {
                ctx.shadowPass = true;
                dev->UseTexture(nullptr);
                for (size_t k = i; k < j; ++k)
                    if (list[k].r->castShadows && list[k].texture->empty()) list[k].r->Draw(ctx);
                // Must be cleared before the loop below, or the renderers would draw as shadows
                // again.
                ctx.shadowPass = false;
            }
            for (size_t k = i; k < j; ++k) {
                // Drops a texture left bound by the previous renderer. One with a texture name
                // binds its own, as ParticleSystem::Draw does.
                if (list[k].texture->empty()) dev->UseTexture(nullptr);
                list[k].r->Draw(ctx);
                ++drawn;
            }
            i = j;
        }
        dev->mutableStats().renderersDrawn = drawn;
    }
    if (g_Overlay)
        if (const DrawList* dl = g_Overlay()) DrawListRenderer::Draw(*dev, *dl);
    dev->EndFrame();
    RenderStats& stats = dev->mutableStats();
    // 6 ms elapsed with 4 ms of rasterising gives 2; the clamp guards against a negative result
    // from timer differences.
    stats.cpuMs = std::max(0.0, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() - stats.rasterMs);
    if (g_After) g_After(*dev);
    // Copied last, so inside the g_After hook lastFrame() still returns the previous frame.
    g_Last = dev->stats();
}
