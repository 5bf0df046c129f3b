// Position, rotation and scale of a game object, local to its parent, and
// the parent-child hierarchy.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform final : public Component {
public:
    Transform() { IgnoreCollisions(); }
    bool IsTransform() const override { return true; }

    // Local pose, relative to the parent.
    const Vector3& localPosition() const { return m_LocalPosition; }
    const Quaternion& localRotation() const { return m_LocalRotation; }
    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void Translate(const Vector3& d) { SetPosition(position() + d); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(m_LocalRotation * Quaternion::Euler(eulerDegrees)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Hierarchy.
    Transform* parent() const { return m_Parent; }
    // Keeps the world pose by default, like moving an object in an editor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int i) const { return m_Children[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return m_Children; }
    Transform* root() const;
    Transform* Find(const std::string& childName) const;  // direct child, or a path "a/b"
    bool IsChildOf(const Transform* t) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Set by any change of this transform's pose or of an ancestor's; cleared
    // by whoever consumes it (the physics keeps bodies in step this way).
    bool hasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool c) { m_HasChanged = c; }
    // Counts every change to this pose or an ancestor's.
    uint32_t version() const { return m_Version; }
    // Changes whenever what a lookup up the tree would find may have changed:
    // this object or an ancestor was re-parented, or gained or lost a
    // component. Caches of such lookups (the UI's canvas and rectangle
    // caches) compare it instead of walking the parents every frame. Never 0.
    uint32_t structureVersion() const { return m_StructureVersion; }
    // Gives this transform and everything below it a new structure version.
    void MarkStructureChanged();

private:
    friend class GameObject;
    friend class World;
    friend struct WorldInternal;
    void MarkChanged();
    void DetachFromParent();

    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    bool m_HasChanged = true;
    uint32_t m_Version = 0;
    // The world pose, computed on first use after a change to this pose or an
    // ancestor's (MarkChanged clears it down the tree): a position read walks
    // the parents once per change instead of on every read.
    mutable Vector3 m_WorldPosition;
    mutable Quaternion m_WorldRotation;
    mutable Vector3 m_WorldScale;
    mutable bool m_WorldPositionValid = false;
    mutable bool m_WorldRotationValid = false;
    mutable bool m_WorldScaleValid = false;
    uint32_t m_StructureVersion = 1;
};
