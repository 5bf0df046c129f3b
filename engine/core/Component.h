// A behaviour attached to a game object, with the lifecycle hooks the game
// relies on, called in this order:
//   Awake        once, when the object is first active after its creation
//                (for a template or a scene: after the whole tree is built)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update, after every Awake of its scene
//   FixedUpdate  every physics step;  Update, LateUpdate  every frame
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, at the end of the frame in which it was destroyed
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Same lookups as on the game object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed sequences owned by this component. A sequence stops when the
    // component is destroyed or its object is deactivated.
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const CoroutineHandle& h);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Left as they are here, the world stops calling them after the first time.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics contacts, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // Left as they are here, the physics stops reporting collisions to this
    // component after the first one (see hearsCollisions).
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(const Collision2D& collision);
    // This object or one of its ancestors was given a new parent.
    virtual void OnTransformParentChanged() {}
    // Application events.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A component whose Update has nothing to do for a while pauses it, and
    // resumes it before it has again: paused, it costs the Update loop nothing
    // and keeps its place in it (resumed, it runs where it always ran, in the
    // same frame if the loop has not passed it yet). Kept while disabled.
    void SetUpdatePaused(bool paused);
    bool updatePaused() const { return m_UpdatePaused; }

    // Whether this is the object's transform (which cannot be removed or disabled).
    virtual bool IsTransform() const { return false; }
    // False once this component showed it leaves the collision callback as
    // the base's empty body: the physics then skips building collision
    // events that no component of an object would hear.
    bool hearsCollisions(bool enter) const { return !(m_Deaf & (enter ? kDeafEnter : kDeafExit)); }

protected:
    // For a class that never takes collision callbacks (the transform).
    void IgnoreCollisions() { m_Deaf = kDeafEnter | kDeafExit; }

private:
    friend class GameObject;
    friend class World;
    friend struct WorldInternal;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable was called and OnDisable not since
    bool m_QueuedAwake = false;
    bool m_StartQueued = false;
    bool m_Updating = false;  // in the world's per-frame lists (started, enabled, active)
    bool m_UpdatePaused = false;
    uint8_t m_Skips = 0;      // callbacks this class does not override (WorldInternal::kWants*)
    static constexpr uint8_t kDeafEnter = 1, kDeafExit = 2;
    uint8_t m_Deaf = 0;       // collision callbacks this class does not override
    // Position in each per-frame list (FixedUpdate, Update, LateUpdate); UINT32_MAX when not in it.
    uint32_t m_UpdateSlots[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};
