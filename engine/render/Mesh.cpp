/*
 * Keeps a mesh's index lists, finds its box on demand and merges placed meshes into one. The box
 * is cached against the vertex array's address and length, so an edit that changes neither goes
 * unnoticed until RecalculateBounds is called.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Transform.h"

// Each axis is the image of a unit point minus the image of the origin, so it carries rotation and
// scale: with origin (5, 0, 0) and scale 2, (1, 0, 0) lands on (7, 0, 0) and axisX is (2, 0, 0).
// Null gives the identity.
LocalToWorld LocalToWorld::Of(const Transform* t) {
    LocalToWorld m;
    if (!t) return m;
    m.origin = t->TransformPoint(Vector3::zero());
    m.axisX = t->TransformPoint(Vector3(1, 0, 0)) - m.origin;
    m.axisY = t->TransformPoint(Vector3(0, 1, 0)) - m.origin;
    m.axisZ = t->TransformPoint(Vector3(0, 0, 1)) - m.origin;
    return m;
}

void Mesh::SetIndices(std::vector<int> indices, int subMesh) {
    if (subMesh < 0) return;
    // Skipped sub-meshes become empty lists: setting 2 on a bare mesh makes three.
    if (static_cast<size_t>(subMesh) >= m_SubMeshes.size()) m_SubMeshes.resize(static_cast<size_t>(subMesh) + 1);
    m_SubMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    static const std::vector<int> none;
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= m_SubMeshes.size()) return none;
    return m_SubMeshes[static_cast<size_t>(subMesh)];
}

int Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : m_SubMeshes) n += s.size();
    return static_cast<int>(n);
}

void Mesh::Clear() {
    RecalculateBounds();
    vertices.clear();
    colors.clear();
    uv.clear();
    m_SubMeshes.clear();
}

const Bounds& Mesh::bounds() const {
    if (m_BoundsOf == vertices.data() && m_BoundsCount == vertices.size()) return m_Bounds;
    m_BoundsOf = vertices.data();
    m_BoundsCount = vertices.size();
    if (vertices.empty()) return m_Bounds = Bounds(Vector3::zero(), Vector3::zero());
    Vector3 mn = vertices.front(), mx = mn;
    for (const Vector3& v : vertices) {
        mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
        mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
    }
    m_Bounds.SetMinMax(mn, mx);
    return m_Bounds;
}

// No vector can reach this length, so the next bounds() call has to measure again.
void Mesh::RecalculateBounds() { m_BoundsCount = SIZE_MAX; }

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances) {
    // The target is emptied before the sources are read, so it must not be one of them.
    Clear();
    RecalculateBounds();
    std::vector<int> idx;
    size_t total = 0;
    for (const auto& in : instances)
        if (in.mesh) total += in.mesh->vertices.size();
    vertices.reserve(total);
    colors.reserve(total);
    uv.reserve(total);
    for (const auto& in : instances) {
        if (!in.mesh) continue;
        const Mesh& m = *in.mesh;
        // Shifts indices past the vertices already added: after a mesh of 4, index 2 becomes 6.
        const int base = static_cast<int>(vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            vertices.push_back(in.transform(m.vertices[i]));
            colors.push_back(i < m.colors.size() ? m.colors[i] : RGBA8{});
            uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
        }
        for (const auto& sub : m.m_SubMeshes)
            for (int k : sub) idx.push_back(base + k);
    }
    SetIndices(std::move(idx));
}

Vector3 Mesh::Recentre() {
    const Vector3 c = bounds().center;
    for (Vector3& v : vertices) v -= c;
    RecalculateBounds();
    return c;
}
