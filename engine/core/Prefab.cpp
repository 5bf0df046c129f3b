/*
 * Keeps a name-to-template map and builds object trees from templates. Both Instantiate versions
 * create a root named after the prefab, attach it to the parent if one is given and run the
 * builder, all inside one awake batch. A null prefab logs an error and yields null.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
std::map<std::string, std::unique_ptr<Prefab>>& Catalogue() {
    static std::map<std::string, std::unique_ptr<Prefab>> c;
    return c;
}
}  // namespace

const Prefab* Prefab::Register(const std::string& name, Builder build) {
    auto& slot = Catalogue()[name];
    // Registering a name again frees the old template, so pointers from earlier calls no longer
    // point to a live Prefab.
    slot = std::make_unique<Prefab>(name, std::move(build));
    return slot.get();
}

const Prefab* Prefab::Get(const std::string& name) {
    auto it = Catalogue().find(name);
    return it == Catalogue().end() ? nullptr : it->second.get();
}

std::vector<std::string> Prefab::Names() {
    std::vector<std::string> names;
    for (const auto& [name, prefab] : Catalogue()) names.push_back(name);
    return names;
}

void Prefab::Unregister(const std::string& name) { Catalogue().erase(name); }

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    World::BeginAwakeBatch();
    GameObject* root = GameObject::Create(prefab->name());
    if (parent) root->transform()->SetParent(parent, false);
    prefab->Build(root);
    // Set after Build, so the requested pose replaces any the builder gave the root.
    root->transform()->SetPositionAndRotation(position, rotation);
    World::EndAwakeBatch();
    return root;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    World::BeginAwakeBatch();
    GameObject* root = GameObject::Create(prefab->name());
    if (parent) root->transform()->SetParent(parent, false);
    prefab->Build(root);
    World::EndAwakeBatch();
    return root;
}
