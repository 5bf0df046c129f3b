#include "engine/core/World.h"

#include "engine/core/World_internal.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
std::vector<std::unique_ptr<GameObject>> g_Objects;  // creation order; null slots until compacted
// For each per-frame callback (FixedUpdate, Update, LateUpdate), the
// components that receive it: started, enabled and active, and of a class
// that overrides it. A pool of parked balls, or a component that only draws
// or answers taps, costs the loops nothing. In the order they started running
// (a component that comes back goes to the end); a component that stops
// leaves a null slot until the list is compacted at the end of the frame.
// Beside each entry, whether it is paused (Component::SetUpdatePaused): the
// loop skips it on one byte read and it keeps its place for when it resumes.
struct UpdateList {
    std::vector<Component*> items;
    std::vector<uint8_t> paused;
    bool dirty = false;
};
UpdateList g_Lists[WorldInternal::kCallbackCount];
std::vector<Ref<Component>> g_StartQueue;
std::vector<Ref<Component>> g_AwakeBatch;
std::vector<Ref<Object>> g_DestroyQueue;
struct Delayed { double at; Ref<Object> obj; };
std::vector<Delayed> g_Delayed;
int g_BatchDepth = 0;
bool g_ObjectsDirty = false;

template <size_t K, void (Component::*Call)()>
void RunList() {
    std::vector<Component*>& items = g_Lists[K].items;
    const std::vector<uint8_t>& paused = g_Lists[K].paused;
    // Components that start running during the loop wait for the next frame.
    const size_t n = items.size();
    for (size_t i = 0; i < n && i < items.size(); ++i) {
        if (paused[i]) continue;
        Component* c = items[i];
        if (c && !c->IsDestroying()) (c->*Call)();
    }
}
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
    for (size_t k = 0; k < kCallbackCount; ++k) {
        UpdateList& list = g_Lists[k];
        if (!list.dirty) continue;
        list.dirty = false;
        size_t w = 0;
        for (size_t r = 0; r < list.items.size(); ++r) {
            Component* c = list.items[r];
            if (!c) continue;
            list.items[w] = c;
            list.paused[w] = list.paused[r];
            c->m_UpdateSlots[k] = static_cast<uint32_t>(w);
            ++w;
        }
        list.items.resize(w);
        list.paused.resize(w);
    }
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
    if (c->m_Updating || c->IsTransform() || !c->m_Started || !c->m_EnabledCalled) return;
    c->m_Updating = true;
    for (size_t k = 0; k < kCallbackCount; ++k) {
        if (c->m_Skips & (1u << k)) continue;
        UpdateList& list = g_Lists[k];
        c->m_UpdateSlots[k] = static_cast<uint32_t>(list.items.size());
        list.items.push_back(c);
        list.paused.push_back(k == kUpdateList && c->m_UpdatePaused ? 1 : 0);
    }
}

void WorldInternal::SetUpdatePaused(Component* c, bool paused) {
    if (c->m_UpdatePaused == paused) return;
    c->m_UpdatePaused = paused;
    UpdateList& list = g_Lists[kUpdateList];
    const uint32_t slot = c->m_UpdateSlots[kUpdateList];
    if (slot < list.items.size() && list.items[slot] == c) list.paused[slot] = paused ? 1 : 0;
}

namespace {
void LeaveList(Component* c, size_t k, uint32_t& slot) {
    std::vector<Component*>& items = g_Lists[k].items;
    if (slot < items.size() && items[slot] == c) {
        items[slot] = nullptr;
        g_Lists[k].paused[slot] = 1;
        g_Lists[k].dirty = true;
    }
    slot = UINT32_MAX;
}
}  // namespace

void WorldInternal::Skip(Component* c, uint8_t callback) {
    c->m_Skips |= callback;
    for (size_t k = 0; k < kCallbackCount; ++k)
        if (callback & (1u << k)) LeaveList(c, k, c->m_UpdateSlots[k]);
}

void WorldInternal::StopUpdating(Component* c) {
    if (!c->m_Updating) return;
    c->m_Updating = false;
    for (size_t k = 0; k < kCallbackCount; ++k) LeaveList(c, k, c->m_UpdateSlots[k]);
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

void World::RunFixedUpdate() { RunList<0, &Component::FixedUpdate>(); }
void World::RunUpdate() { RunList<1, &Component::Update>(); }
void World::RunLateUpdate() { RunList<2, &Component::LateUpdate>(); }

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
    for (UpdateList& list : g_Lists) list = UpdateList{};
    ++World::s_ContentsVersion;
    g_StartQueue.clear();
    g_AwakeBatch.clear();
    g_DestroyQueue.clear();
    g_Delayed.clear();
    g_BatchDepth = 0;
    g_ObjectsDirty = false;
}
