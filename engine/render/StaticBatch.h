// One static batch (made by StaticBatching::Combine): keeps each member's
// baked geometry and rebuilds the combined mesh of its object's MeshFilter
// when a member is destroyed or hidden, or when the material changes colour.
// A member given another material or tint leaves and draws itself again.
// Destroying the batch hands every member back its own drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class Renderer;

class StaticBatch : public Component {
public:
    struct Piece {
        Ref<Renderer> renderer;
        Mesh mesh, shadow;  // world space
        Color tint;         // the renderer's tint when baked
    };

    // Bakes `r` into a piece (world space, `pixelsPerUnit` fineness); false when nothing was drawn.
    static bool Bake(Renderer* r, float pixelsPerUnit, Piece& out);

    void AddMember(Piece piece) { m_Pieces.push_back(std::move(piece)); }
    // Marks the members batched and builds the mesh.
    void Build();
    int memberCount() const { return static_cast<int>(m_Pieces.size()); }
    // Members drawn by the batch now (alive and shown).
    int drawnCount() const { return m_Drawn; }

    float pixelsPerUnit = 100.f;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Rebuild();
    std::vector<Piece> m_Pieces;
    std::vector<bool> m_Shown;
    Color m_BakedColor;
    int m_Drawn = 0;
    // The object's MeshRenderer, as found at World::contentsVersion() m_RendererAt.
    Ref<MeshRenderer> m_Renderer;
    uint64_t m_RendererAt = 0;
};
