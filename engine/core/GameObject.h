// An object of a scene: a name, a tag, a layer, an active flag, a transform
// and a list of components.
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class Prefab;

// The constructor is private, so objects come from Create. An object owns its components, and the
// raw pointers handed out are valid only while their component exists.
class GameObject final : public Object {
public:
    // A new, active root object in the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // A new object under `parent` (local pose zero).
    static GameObject* Create(const std::string& name, Transform* parent);

    Transform* transform() const { return m_Transform; }

    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string t) { m_Tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return m_Tag == t; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_ActiveSelf; }
    // A cached value, refreshed by UpdateActiveInHierarchy, so reading it does not walk the
    // parents.
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // The scene the object belongs to (0 for the objects that survive loads).
    int sceneHandle() const;
    const std::string& sceneName() const;

    // The constructor of T runs before the component is linked to this object, so it must not use
    // GetComponent or its relatives. Attach has already announced the component to the world when
    // the caller gets the pointer, so fields set afterwards come later than that.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Returns the first match in the order of adding. The dynamic_cast lets T be a base class or
    // an interface, and components being destroyed are skipped.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Applies to the starting object too: called on an inactive object with the default
        // argument, this returns null even if the object has a T itself.
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : m_Transform->children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object, so its own component wins over an ancestor's. Active state is not
    // checked, so inactive ancestors can match.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_Transform->parent() ? g->m_Transform->parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Includes components that are being destroyed; callers filter them with IsDestroying, as
    // Engine::NotifyQuit does.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Finds an active object by name across the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Appends to `out` without clearing it, so one vector serves the whole recursion. A parent's
    // matches come before those of its children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Stopping here skips the whole subtree, since nothing below an inactive object is active
        // in the hierarchy.
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (auto& c : m_Components)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : m_Transform->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    ~GameObject() override;

private:
    friend class World;
    friend struct WorldInternal;
    friend class Transform;
    GameObject(const std::string& name);
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    Transform* m_Transform = nullptr;
    // Kept in the order of adding, which decides what GetComponent finds first. Create attaches
    // the transform before it returns the object.
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    // The object's own switch; it survives a parent being turned off and on again.
    bool m_ActiveSelf = true;
    // True only if this object and its ancestors are switched on: with the parent off, a child has
    // m_ActiveSelf true and this false.
    bool m_ActiveInHierarchy = true;
    int m_Scene = 0;
    size_t m_Slot = SIZE_MAX;
};

// Defined here because the bodies need the complete GameObject. They use m_GameObject unchecked,
// so the component must already be attached.
template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return m_GameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return m_GameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return m_GameObject->GetComponentsInChildren<T>(inc); }

// Marks a root object (with its children) to survive scene loads.
void DontDestroyOnLoad(GameObject* obj);
