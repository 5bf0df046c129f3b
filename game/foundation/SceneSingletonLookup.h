// The lookup shared by the scene-singleton bases (SingletonMB, Singleton,
// the screens' View and MetaView): a cached instance while it lives, else a
// search of the loaded scenes. No search at all while no instance of the
// type exists (each base counts its instances, SceneSingletonCount), and a
// search that found none is not repeated until the world's contents change.
#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/foundation/TypeName.h"

namespace foundation_detail {

// Every live object of a class deriving from T's singleton base (T's own
// instances and its subclasses'), from construction to destruction, whatever
// its object's state, in construction order. A member of the base, so no
// subclass can leave it out: while the list is empty no search can find one,
// and with one entry the search is that entry.
template <class T>
struct SceneSingletonEntry {
    static inline std::vector<Component*> live;
    explicit SceneSingletonEntry(Component* owner) : m_Owner(owner) { live.push_back(owner); }
    SceneSingletonEntry(const SceneSingletonEntry&) = delete;
    SceneSingletonEntry& operator=(const SceneSingletonEntry&) = delete;
    ~SceneSingletonEntry() {
        for (size_t i = live.size(); i-- > 0;)
            if (live[i] == m_Owner) {
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }

private:
    Component* m_Owner;
};

// The instance list a base `Base` of T keeps (null when T does not derive
// from it, as when the base is named through another type).
template <class T, class Base>
const std::vector<Component*>* LiveInstances() {
    if constexpr (std::is_base_of_v<Base, T>) return &SceneSingletonEntry<T>::live;
    else return nullptr;
}

// `live`, when given, is the instance list of T's base (SceneSingletonEntry).
template <class T>
T* FindSceneSingleton(Ref<T>& cache, std::mutex& lock, const char* warning,
                      const std::vector<Component*>* live = nullptr) {
    // The world's contents when a search last found none: asked again (a
    // feature that is off, looked for on every ball), the answer holds until
    // an object or component comes or goes.
    static uint64_t missedAt = 0;
    std::lock_guard<std::mutex> guard(lock);
    if (T* cached = cache.get()) return cached;
    if (live && live->empty()) return nullptr;
    if (live && live->size() == 1) {
        // What the search would find: the one instance, unless it or its
        // object is on its way out.
        Component* only = live->front();
        GameObject* owner = only->gameObject();
        if (owner && !only->IsDestroying() && !owner->IsDestroying())
            if (T* t = dynamic_cast<T*>(only)) {
                cache.Reset(t);
                return t;
            }
    }
    if (missedAt == World::contentsVersion()) return nullptr;
    std::vector<T*> found = World::FindObjectsOfType<T>(true);
    if (found.empty()) missedAt = World::contentsVersion();
    cache.Reset(found.empty() ? nullptr : found.front());
    if (found.size() >= 2) Debug::LogWarning(warning + TypeName<T>());
    return cache.get();
}

}  // namespace foundation_detail
