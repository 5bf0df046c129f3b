// Base of everything that draws in the world: a material shared by
// reference, a per-object tint, a sorting order and world bounds.
//
//   auto wall = Material::Create("Wall", Color::Hex(0x3A86FF));
//   go->AddComponent<ShapeRenderer>()->SetSharedMaterial(wall);
//   wall->SetColor(...);     // every renderer holding `wall` changes
//   r->material()->SetColor  // only this renderer: it gets its own copy first
//
// Renderers draw far to near (camera depth), then by sorting order within
// the same depth, then grouped by material so shapes batch together.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Material.h"

class RenderContext;

class Renderer : public Component, public IColorTarget {
public:
    ~Renderer() override;

    const MaterialPtr& sharedMaterial() const { return m_SharedMaterial; }
    void SetSharedMaterial(MaterialPtr m) { m_SharedMaterial = std::move(m); m_OwnsInstance = false; }
    // This renderer's own material: the first call replaces the shared one by a copy.
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // Multiplied with the material colour; per object, so it needs no material copy.
    Color color = Color::white();
    Color animatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }
    // The material colour times the tint (white when there is no material).
    Color FinalColor() const;

    // Higher draws later (on top) among renderers at the same depth.
    int sortingOrder = 0;
    bool castShadows = true;

    // World-space bounds of what it draws.
    virtual Bounds bounds() const;
    virtual bool isParticleRenderer() const { return false; }
    // The texture it draws with ("" = none); renderers with the same one batch together.
    virtual const std::string& textureName() const;

    // Queues its geometry; called by the render system for visible renderers only.
    virtual void Draw(RenderContext& ctx) = 0;
    // Radius around the object's origin (world units) that contains the drawing, for culling.
    virtual float cullRadius() const;

    void OnEnable() override;
    void OnDisable() override;

    // Set while a batch draws this renderer's geometry for it: the render
    // system then skips it, so nothing is drawn twice.
    bool batched() const { return m_Batched; }
    void SetBatched(bool b) { m_Batched = b; }

    // Every enabled renderer on an active object, in no set order.
    static const std::vector<Renderer*>& Active();

protected:
    // The drawing's extent in the object's local space (before scale).
    virtual Rect localRect() const { return Rect(-0.5f, -0.5f, 1.f, 1.f); }

private:
    MaterialPtr m_SharedMaterial;
    bool m_OwnsInstance = false;
    bool m_Batched = false;
    size_t m_ActiveSlot = SIZE_MAX;
};
