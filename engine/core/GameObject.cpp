/*
 * Creates objects, hands them to the world's registry and keeps their active state, layer and
 * scene consistent. Components come in through Attach, which links them to the object before the
 * world hears of them. Activation flows down the transform tree, while the finders scan the
 * registry.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/World_internal.h"

GameObject::GameObject(const std::string& name) { m_Name = name; }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    std::unique_ptr<GameObject> g(new GameObject(name));
    GameObject* raw = g.get();
    raw->m_Scene = World::ActiveScene();
    WorldInternal::Register(std::move(g));
    auto t = std::make_unique<Transform>();
    // Set before Attach, which uses m_Transform to mark the structure as changed. The world holds
    // the object by now, so the returned pointer does not own it.
    raw->m_Transform = t.get();
    raw->Attach(std::move(t));
    return raw;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    GameObject* g = Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    return g;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer must be set before ComponentAdded, so that whatever it triggers can reach
    // the object.
    raw->m_GameObject = this;
    m_Components.push_back(std::move(c));
    if (m_Transform) m_Transform->MarkStructureChanged();
    WorldInternal::ComponentAdded(raw);
}

void GameObject::SetLayer(int layer) {
    if (layer == m_Layer) return;
    // Stored before the event, so listeners read the new layer.
    m_Layer = layer;
    World::OnLayerChanged().Invoke(this);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    Transform* p = m_Transform->parent();
    // A root counts as having an active parent. Under an inactive parent only the object's own
    // flag changes, and no activation is reported.
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_ActiveSelf;
    if (now != m_ActiveInHierarchy) {
        m_ActiveInHierarchy = now;
        WorldInternal::ActivationChanged(this, now);
    }
    // Children may have been re-parented by a hook: walk a copy.
    auto kids = m_Transform->children();
    // Passes the member rather than `now`, since a hook may have switched this object again in the
    // meantime.
    for (Transform* c : kids) c->gameObject()->UpdateActiveInHierarchy(m_ActiveInHierarchy);
}

int GameObject::sceneHandle() const { return m_Scene; }
const std::string& GameObject::sceneName() const { return SceneManager::SceneName(m_Scene); }

// A linear scan that returns the first match in registry order; inactive objects and those being
// destroyed are not found.
GameObject* GameObject::Find(const std::string& name) {
    for (auto& g : WorldInternal::Objects())
        if (g && !g->IsDestroying() && g->activeInHierarchy() && g->name() == name) return g.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto& g : WorldInternal::Objects())
        if (g && !g->IsDestroying() && g->activeInHierarchy() && g->tag() == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto& g : WorldInternal::Objects())
        if (g && !g->IsDestroying() && g->activeInHierarchy() && g->tag() == tag) out.push_back(g.get());
    return out;
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Climbs to the root first, so passing a child moves its whole hierarchy to the survivor
    // scene.
    Transform* root = obj->transform()->root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        WorldInternal::SetSceneOf(t->gameObject(), SceneManager::kSurvivorScene);
        for (Transform* c : t->children()) stack.push_back(c);
    }
}
