// Draws its object's MeshFilter mesh: sub-mesh i with material i (the last
// material for any sub-mesh beyond), each vertex's colour times the
// material's colour and the renderer's tint. The first material is the
// Renderer's shared (or instance) material, so a one-material mesh renderer
// is used like any renderer:
//
//   go->AddComponent<MeshFilter>()->SetSharedMesh(quad);
//   go->AddComponent<MeshRenderer>()->SetSharedMaterial(wall);
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // Every material, first the shared one (empty when it has none).
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    int materialCount() const;

    // The mesh's colours are finished (a static batch keeps its shapes lit as
    // they were drawn): the material then only names the batch.
    bool bakedColors = false;

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
    float cullRadius() const override;

private:
    MeshFilter* Filter() const;
    std::vector<MaterialPtr> m_Extra;  // materials 1..n-1
    mutable Ref<MeshFilter> m_Filter;  // found once, looked for again only while there is none
};
