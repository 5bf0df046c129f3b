// Templates (prefabs): named builders of object trees. Instantiate makes a
// fresh tree from one; its creation hooks run once the whole tree is built.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Prefab {
public:
    using Builder = std::function<void(GameObject* root)>;
    Prefab(std::string name, Builder build) : m_Name(std::move(name)), m_Build(std::move(build)) {}
    const std::string& name() const { return m_Name; }
    void Build(GameObject* root) const { if (m_Build) m_Build(root); }

    // A process-wide catalogue of templates by name.
    static const Prefab* Register(const std::string& name, Builder build);
    static const Prefab* Get(const std::string& name);
    // The registered names, and taking one out (tests put the catalogue back
    // as they found it; nothing may still hold the template).
    static std::vector<std::string> Names();
    static void Unregister(const std::string& name);

private:
    std::string m_Name;
    Builder m_Build;
};

// A new tree from the template at a world pose, under `parent` when given.
GameObject* Instantiate(const Prefab* prefab, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Transform* parent);

// For component templates: the new tree's component of type T.
template <class T>
T* Instantiate(const Prefab* prefab, const Vector3& position = Vector3::zero(),
               const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr) {
    GameObject* g = Instantiate(prefab, position, rotation, parent);
    return g ? g->GetComponent<T>() : nullptr;
}
