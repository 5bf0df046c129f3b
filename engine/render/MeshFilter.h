// Holds the mesh its object's MeshRenderer draws (shared: several filters
// may hold one mesh), and optionally the silhouette drawn in the shadow pass.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(MeshPtr m) { m_Mesh = std::move(m); }
    // This filter's own mesh: the first call replaces a shared one by a copy
    // (an empty mesh when there was none).
    const MeshPtr& mesh();

    // What the shadow pass draws in the shadow colour (null = the mesh itself).
    MeshPtr shadowMesh;

private:
    MeshPtr m_Mesh;
    bool m_OwnsMesh = false;
};
