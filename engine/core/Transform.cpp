/*
 * Stores each pose relative to the parent and derives the world pose by walking up the parents,
 * caching each part on first read. World setters convert their input to local values through the
 * parent, then call MarkChanged, which drops the cached poses of the whole subtree; a pose write
 * without it leaves children reading stale values. SetParent captures the world pose, relinks the
 * node, restores the pose, and only then runs activation and hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// Doesn't stop at nodes whose caches are already invalid, because every descendant's version must
// count this change too.
void Transform::MarkChanged() {
    m_HasChanged = true;
    m_WorldPositionValid = m_WorldRotationValid = m_WorldScaleValid = false;
    ++m_Version;
    for (Transform* c : m_Children) c->MarkChanged();
}

namespace {
uint32_t g_NextStructureVersion = 1;
}  // namespace

void Transform::MarkStructureChanged() {
    // One counter serves all transforms, so moving to another tree can't bring back a recent
    // number. After 4294967295 it wraps to 1, skipping 0.
    if (++g_NextStructureVersion == 0) g_NextStructureVersion = 1;
    m_StructureVersion = g_NextStructureVersion;
    for (Transform* c : m_Children) c->MarkStructureChanged();
}

void Transform::SetLocalPosition(const Vector3& p) { m_LocalPosition = p; MarkChanged(); }
void Transform::SetLocalRotation(const Quaternion& q) { m_LocalRotation = q; MarkChanged(); }
void Transform::SetLocalScale(const Vector3& s) { m_LocalScale = s; MarkChanged(); }

Vector3 Transform::position() const {
    // A root's local pose is its world pose, so roots bypass the cache and its flags.
    if (!m_Parent) return m_LocalPosition;
    if (!m_WorldPositionValid) {
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        m_WorldPositionValid = true;
    }
    return m_WorldPosition;
}

Quaternion Transform::rotation() const {
    if (!m_Parent) return m_LocalRotation;
    if (!m_WorldRotationValid) {
        m_WorldRotation = m_Parent->rotation() * m_LocalRotation;
        m_WorldRotationValid = true;
    }
    return m_WorldRotation;
}

Vector3 Transform::lossyScale() const {
    if (!m_Parent) return m_LocalScale;
    if (!m_WorldScaleValid) {
        // Multiplies axis by axis, so skew from a rotated, unevenly scaled parent is not
        // represented.
        m_WorldScale = Vector3::Scale(m_Parent->lossyScale(), m_LocalScale);
        m_WorldScaleValid = true;
    }
    return m_WorldScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scales, then rotates, then moves: with scale 2, no rotation and position (5,0,0), local
    // (1,0,0) becomes (7,0,0).
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 d = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    // An axis with zero scale can't be inverted; it yields 0 instead of infinity.
    auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::SetPosition(const Vector3& p) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
    m_LocalRotation = m_Parent ? m_Parent->rotation().Inverse() * q : q;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change for both: the children and every cache keyed on the
    // version see a single move (a body writes both back after each step).
    m_LocalRotation = m_Parent ? m_Parent->rotation().Inverse() * q : q;
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(p) : p;
    MarkChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : m_Children) {
        if (c->gameObject()->name() != head || c->gameObject()->IsDestroying()) continue;
        if (slash == std::string::npos) return c;
        // For "a/b" this searches each child named "a" for "b", so a first "a" without a "b"
        // doesn't end the search.
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// Counts a transform as its own child; null gives false.
bool Transform::IsChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->m_Parent)
        if (p == t) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& v = m_Parent->m_Children;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal: with three siblings two remain, so INT32_MAX inserts at 2, the
    // end, and negatives at 0.
    size_t at = std::min(static_cast<size_t>(std::max(i, 0)), v.size());
    v.insert(v.begin() + static_cast<long>(at), this);
}

void Transform::DetachFromParent() {
    if (!m_Parent) return;
    auto& v = m_Parent->m_Children;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    m_Parent = nullptr;
    // Clears this node's caches only; SetParent follows with MarkChanged for the descendants.
    m_WorldPositionValid = m_WorldRotationValid = m_WorldScaleValid = false;
}

namespace {
// Tells every component of the moved tree, children included; a hook may
// re-parent, so each level walks a copy.
void NotifyParentChanged(Transform* t) {
    std::vector<Component*> comps;
    for (auto& c : t->gameObject()->components())
        if (!c->IsDestroying()) comps.push_back(c.get());
    for (Component* c : comps) c->OnTransformParentChanged();
    auto kids = t->children();
    for (Transform* ch : kids) NotifyParentChanged(ch);
}

void SetSceneRecursive(Transform* t, int scene, void (*setter)(GameObject*, int)) {
    setter(t->gameObject(), scene);
    for (Transform* c : t->children()) SetSceneRecursive(c, scene, setter);
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting under itself or a descendant would form a loop that the walks up the parents never
    // leave.
    if (parent == m_Parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before detaching, while the old parent still defines the world pose.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(this);
        // Detaching to null skips this, so the tree keeps its scene.
        SetSceneRecursive(this, parent->gameObject()->m_Scene, [](GameObject* g, int s) { g->m_Scene = s; });
    }
    if (worldPositionStays) {
        // World x 7 under an unrotated parent at x 5 with scale 2 becomes local x 1.
        m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(wp) : wp;
        m_LocalRotation = m_Parent ? m_Parent->rotation().Inverse() * wr : wr;
        Vector3 ps = m_Parent ? m_Parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
        m_LocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    MarkChanged();
    MarkStructureChanged();
    // Can run enable and disable hooks, so links, pose and versions are settled first.
    gameObject()->UpdateActiveInHierarchy(m_Parent ? m_Parent->gameObject()->activeInHierarchy() : true);
    NotifyParentChanged(this);
}
