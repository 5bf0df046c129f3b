// A triangle mesh: positions, per-vertex colour and texture coordinates, and
// one index list per sub-mesh (a renderer with several materials draws
// sub-mesh i with material i). Meshes are shared by reference (MeshPtr):
// many filters may show one mesh.
//
//   auto quad = Mesh::Create("Quad");
//   quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
//   quad->SetIndices({0, 1, 2, 0, 2, 3});
//
// CombineMeshes builds one mesh from several, each placed by its own
// local-to-world transform, as a batch is built.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GraphicsDevice.h"

class Transform;

// Where a transform puts a local point: the images of its origin and unit axes.
struct LocalToWorld {
    Vector3 origin, axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
    static LocalToWorld Of(const Transform* t);
    Vector3 operator()(const Vector3& p) const { return origin + axisX * p.x + axisY * p.y + axisZ * p.z; }
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

struct CombineInstance {
    MeshPtr mesh;
    LocalToWorld transform;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : m_Name(std::move(name)) {}
    static MeshPtr Create(std::string name = "Mesh") { return std::make_shared<Mesh>(std::move(name)); }

    const std::string& name() const { return m_Name; }
    void SetName(std::string n) { m_Name = std::move(n); }

    std::vector<Vector3> vertices;
    // One per vertex, or empty (white).
    std::vector<RGBA8> colors;
    // One per vertex, or empty (0, 0).
    std::vector<Vector2> uv;

    int subMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    void SetIndices(std::vector<int> indices, int subMesh = 0);
    const std::vector<int>& GetIndices(int subMesh = 0) const;
    int indexCount() const;
    void Clear();

    // The box around the vertices (zero size at the origin when empty),
    // kept until the vertex list is replaced, resized or Recentred; after
    // moving vertices in place, call RecalculateBounds.
    const Bounds& bounds() const;
    void RecalculateBounds();

    // Appends every instance's mesh, transformed to world space, into one
    // sub-mesh (all sub-meshes of an instance merged). Instances without a mesh are skipped.
    void CombineMeshes(const std::vector<CombineInstance>& instances);
    // Moves the vertices so the box around them is centred on the origin;
    // returns the centre they had (where the holder of the mesh goes).
    Vector3 Recentre();

private:
    std::string m_Name;
    std::vector<std::vector<int>> m_SubMeshes;
    mutable Bounds m_Bounds;
    mutable const Vector3* m_BoundsOf = nullptr;
    mutable size_t m_BoundsCount = SIZE_MAX;
};
