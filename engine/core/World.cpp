#include "engine/core/World.h"

#include "engine/core/World_internal.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
std::vector<std::unique_ptr<GameObject>> g_Objects;  // creation order; null slots until compacted
// The components that receive FixedUpdate/Update/LateUpdate: started, enabled
// and active. A pool of parked balls costs nothing per frame this way. In the
// order they started running (a component that comes back goes to the end).
std::vector<Component*> g_Updatables;
// Beside each entry, the callbacks its class overrides (WorldInternal::kWants*):
// a component that only draws or answers taps costs the loops one byte read,
// not a call through its table.
std::vector<uint8_t> g_Wants;
std::vector<Ref<Component>> g_StartQueue;
std::vector<Ref<Component>> g_AwakeBatch;
std::vector<Ref<Object>> g_DestroyQueue;
struct Delayed { double at; Ref<Object> obj; };
std::vector<Delayed> g_Delayed;
int g_BatchDepth = 0;
bool g_ObjectsDirty = false;
bool g_UpdatablesDirty = false;
}  // namespace

void WorldInternal::CompactObjects() {
    if (!g_ObjectsDirty) return;
    g_ObjectsDirty = false;
    size_t w = 0;
    for (size_t r = 0; r < g_Objects.size(); ++r) {
        if (!g_Objects[r]) continue;
        if (w != r) g_Objects[w] = std::move(g_Objects[r]);
        g_Objects[w]->m_Slot = w;
        ++w;
    }
    g_Objects.resize(w);
}

void WorldInternal::CompactUpdatables() {
    if (!g_UpdatablesDirty) return;
    g_UpdatablesDirty = false;
    size_t w = 0;
    for (size_t r = 0; r < g_Updatables.size(); ++r) {
        Component* c = g_Updatables[r];
        if (!c) continue;
        g_Updatables[w] = c;
        g_Wants[w] = g_Wants[r];
        c->m_UpdateSlot = w;
        ++w;
    }
    g_Updatables.resize(w);
    g_Wants.resize(w);
}

void WorldInternal::MarkSubtreePending(GameObject* g) {
    // Find and GetComponent skip objects on their way out.
    g->m_DestroyPending = true;
    for (auto& c : g->components()) c->m_DestroyPending = true;
    for (Transform* ch : g->transform()->children()) MarkSubtreePending(ch->gameObject());
}

// Object's private flag is reached through World's friendship.
std::vector<std::unique_ptr<GameObject>>& World::Objects() { return g_Objects; }
std::vector<std::unique_ptr<GameObject>>& WorldInternal::Objects() { return g_Objects; }
void WorldInternal::SetSceneOf(GameObject* g, int scene) { g->m_Scene = scene; }

Event<GameObject*>& World::OnLayerChanged() {
    static Event<GameObject*> e;
    return e;
}

void WorldInternal::Register(std::unique_ptr<GameObject> g) {
    ++World::s_ContentsVersion;
    g->m_Slot = g_Objects.size();
    g_Objects.push_back(std::move(g));
}

void World::ForEachObject(const std::function<void(GameObject*)>& fn) {
    size_t n = g_Objects.size();
    for (size_t i = 0; i < n && i < g_Objects.size(); ++i)
        if (g_Objects[i] && !g_Objects[i]->IsDestroying()) fn(g_Objects[i].get());
}

size_t World::ObjectCount() {
    size_t n = 0;
    for (auto& g : g_Objects)
        if (g && !g->IsDestroying()) ++n;
    return n;
}

void World::BeginAwakeBatch() { ++g_BatchDepth; }

void World::EndAwakeBatch() {
    if (--g_BatchDepth > 0) return;
    g_BatchDepth = 0;
    // Hooks may create more objects (outside any batch): those run at once.
    auto batch = std::move(g_AwakeBatch);
    g_AwakeBatch.clear();
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c) continue;
        c->m_QueuedAwake = false;
        if (c->IsDestroying()) continue;
        if (c->gameObject()->activeInHierarchy()) WorldInternal::CallAwakeAndEnable(c);
    }
}

void WorldInternal::StartUpdating(Component* c) {
    if (c->m_UpdateSlot != SIZE_MAX || c->IsTransform() || !c->m_Started || !c->m_EnabledCalled) return;
    c->m_UpdateSlot = g_Updatables.size();
    g_Updatables.push_back(c);
    g_Wants.push_back(static_cast<uint8_t>(kWantsAll & ~c->m_Skips));
}

void WorldInternal::Skip(Component* c, uint8_t callback) {
    c->m_Skips |= callback;
    const size_t slot = c->m_UpdateSlot;
    if (slot < g_Updatables.size() && g_Updatables[slot] == c) g_Wants[slot] &= static_cast<uint8_t>(~callback);
}

void WorldInternal::StopUpdating(Component* c) {
    size_t slot = c->m_UpdateSlot;
    if (slot == SIZE_MAX) return;
    if (slot < g_Updatables.size() && g_Updatables[slot] == c) {
        g_Updatables[slot] = nullptr;
        g_Wants[slot] = 0;
        g_UpdatablesDirty = true;
    }
    c->m_UpdateSlot = SIZE_MAX;
}

void WorldInternal::ComponentAdded(Component* c) {
    ++World::s_ContentsVersion;
    if (g_BatchDepth > 0) {
        c->m_QueuedAwake = true;
        g_AwakeBatch.emplace_back(c);
        return;
    }
    if (c->gameObject()->activeInHierarchy()) CallAwakeAndEnable(c);
}

void WorldInternal::CallAwakeAndEnable(Component* c) {
    if (c->m_QueuedAwake || c->IsDestroying()) return;
    if (!c->m_Awoken) {
        c->m_Awoken = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c->m_Enabled && !c->m_EnabledCalled && c->gameObject()->activeInHierarchy() && !c->IsDestroying()) {
        c->m_EnabledCalled = true;
        c->OnEnable();
        if (c->m_EnabledCalled) StartUpdating(c);
    }
    if (c->m_EnabledCalled && !c->m_Started && !c->m_StartQueued && !c->IsTransform()) {
        c->m_StartQueued = true;
        g_StartQueue.emplace_back(c);
    }
}

void WorldInternal::CallDisable(Component* c) {
    if (!c->m_EnabledCalled) return;
    c->m_EnabledCalled = false;
    StopUpdating(c);
    c->OnDisable();
}

void WorldInternal::ActivationChanged(GameObject* g, bool nowActive) {
    // Copy: hooks may add components.
    std::vector<Component*> comps;
    comps.reserve(g->components().size());
    for (auto& c : g->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (nowActive) {
            CallAwakeAndEnable(c);
        } else {
            CallDisable(c);
            CoroutineScheduler::StopAll(c);
        }
    }
}

void WorldInternal::EnableChanged(Component* c) {
    if (!c->gameObject()->activeInHierarchy()) return;
    if (c->m_Enabled) CallAwakeAndEnable(c);
    else CallDisable(c);
}

void World::RunStarts() {
    // Starts may add components whose own Start waits for the next frame.
    auto queue = std::move(g_StartQueue);
    g_StartQueue.clear();
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c) continue;
        c->m_StartQueued = false;
        if (c->m_Started || c->IsDestroying()) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it comes back
        c->m_Started = true;
        c->Start();
        WorldInternal::StartUpdating(c);  // unless Start switched it off
    }
}

void World::RunFixedUpdate() {
    size_t n = g_Updatables.size();
    for (size_t i = 0; i < n && i < g_Updatables.size(); ++i) {
        if (!(g_Wants[i] & WorldInternal::kWantsFixedUpdate)) continue;
        Component* c = g_Updatables[i];
        if (c && !c->IsDestroying()) c->FixedUpdate();
    }
}

void World::RunUpdate() {
    size_t n = g_Updatables.size();
    for (size_t i = 0; i < n && i < g_Updatables.size(); ++i) {
        if (!(g_Wants[i] & WorldInternal::kWantsUpdate)) continue;
        Component* c = g_Updatables[i];
        if (c && !c->IsDestroying()) c->Update();
    }
}

void World::RunLateUpdate() {
    size_t n = g_Updatables.size();
    for (size_t i = 0; i < n && i < g_Updatables.size(); ++i) {
        if (!(g_Wants[i] & WorldInternal::kWantsLateUpdate)) continue;
        Component* c = g_Updatables[i];
        if (c && !c->IsDestroying()) c->LateUpdate();
    }
}

void WorldInternal::QueueDestroy(Object* o) {
    ++World::s_ContentsVersion;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        MarkSubtreePending(g);
        g->transform()->MarkStructureChanged();
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->IsTransform()) return;  // a transform goes with its object only
        c->m_DestroyPending = true;
        c->transform()->MarkStructureChanged();
    }
    g_DestroyQueue.emplace_back(o);
}

void WorldInternal::QueueDelayedDestroy(Object* o, float delay) { g_Delayed.push_back({Time::time() + static_cast<double>(delay), Ref<Object>(o)}); }

void WorldInternal::DestroyComponentNow(Component* c) {
    ++World::s_ContentsVersion;
    c->m_DestroyPending = true;
    CallDisable(c);
    CoroutineScheduler::StopAll(c);
    if (c->m_Awoken) c->OnDestroy();
    CoroutineScheduler::StopAll(c);  // OnDestroy may have started one
    c->m_Life->alive = false;
    StopUpdating(c);
}

void WorldInternal::DestroyNow(GameObject* g) {
    if (!g->IsAlive()) return;
    ++World::s_ContentsVersion;
    MarkSubtreePending(g);
    // Children first; a hook may re-parent, so walk a copy.
    auto kids = g->transform()->children();
    for (Transform* ch : kids)
        if (ch->gameObject()->IsAlive()) DestroyNow(ch->gameObject());
    for (auto& c : g->m_Components) DestroyComponentNow(c.get());
    g->transform()->DetachFromParent();
    for (Transform* ch : g->transform()->m_Children) {  // re-parented during hooks
        ch->m_Parent = nullptr;
        ch->MarkChanged();  // its world pose is now its local one
        ch->MarkStructureChanged();
    }
    g->transform()->m_Children.clear();
    g->m_Life->alive = false;
    size_t slot = g->m_Slot;
    if (slot < g_Objects.size() && g_Objects[slot].get() == g) {
        g_Objects[slot].reset();  // frees the object and its components
        g_ObjectsDirty = true;
    }
}

void World::ProcessDestroyQueue() {
    double now = Time::time();
    for (auto it = g_Delayed.begin(); it != g_Delayed.end();) {
        if (!it->obj) { it = g_Delayed.erase(it); continue; }
        if (it->at <= now) {
            Object::Destroy(it->obj.get());
            it = g_Delayed.erase(it);
        } else {
            ++it;
        }
    }
    while (!g_DestroyQueue.empty()) {
        auto queue = std::move(g_DestroyQueue);
        g_DestroyQueue.clear();
        for (auto& r : queue) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                WorldInternal::DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject();
                WorldInternal::DestroyComponentNow(c);
                auto& v = owner->m_Components;
                v.erase(std::remove_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }), v.end());
                owner->transform()->MarkStructureChanged();
            }
        }
    }
    WorldInternal::CompactObjects();
    WorldInternal::CompactUpdatables();
}

void World::DestroyScene(int scene) {
    bool again = true;
    while (again) {
        again = false;
        std::vector<GameObject*> roots;
        for (auto& g : g_Objects)
            if (g && g->m_Scene == scene && !g->transform()->parent()) roots.push_back(g.get());
        for (GameObject* g : roots) {
            if (g->IsAlive()) { WorldInternal::DestroyNow(g); again = true; }
        }
    }
    WorldInternal::CompactObjects();
    WorldInternal::CompactUpdatables();
}

void World::DestroyAll() {
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<GameObject*> roots;
        for (auto& g : g_Objects)
            if (g && !g->transform()->parent()) roots.push_back(g.get());
        if (roots.empty()) break;
        for (GameObject* g : roots)
            if (g->IsAlive()) WorldInternal::DestroyNow(g);
    }
    g_Objects.clear();
    g_Updatables.clear();
    ++World::s_ContentsVersion;
    g_Wants.clear();
    g_StartQueue.clear();
    g_AwakeBatch.clear();
    g_DestroyQueue.clear();
    g_Delayed.clear();
    g_BatchDepth = 0;
    g_ObjectsDirty = g_UpdatablesDirty = false;
}
