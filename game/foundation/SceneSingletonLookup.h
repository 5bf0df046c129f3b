// The lookup shared by the scene-singleton bases (SingletonMB, Singleton,
// the screens' View and MetaView): a cached instance while it lives, else a
// search of the loaded scenes. No search at all while no instance of the
// type exists (each base counts its instances, SceneSingletonCount), and a
// search that found none is not repeated until the world's contents change.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/foundation/TypeName.h"

namespace foundation_detail {

// Every live object of a class deriving from T's singleton base (T's own
// instances and its subclasses'), from construction to destruction, whatever
// its object's state: while this is 0 no search can find one. A member of
// the base, so no subclass can leave it out.
template <class T>
struct SceneSingletonCount {
    static inline int live = 0;
    SceneSingletonCount() { ++live; }
    SceneSingletonCount(const SceneSingletonCount&) { ++live; }
    SceneSingletonCount& operator=(const SceneSingletonCount&) { return *this; }
    ~SceneSingletonCount() { --live; }
};

// Never creates an object. Inactive objects count: a manager on a hidden
// panel is still the scene's manager. With several, the first in creation
// order wins and `warning` + the type's name is logged on that lookup.
// `live`, when given, is the instance count of T's base (SceneSingletonCount).
template <class T>
T* FindSceneSingleton(Ref<T>& cache, std::mutex& lock, const char* warning, const int* live = nullptr) {
    // The world's contents when a search last found none: asked again (a
    // feature that is off, looked for on every ball), the answer holds until
    // an object or component comes or goes.
    static uint64_t missedAt = 0;
    std::lock_guard<std::mutex> guard(lock);
    if (T* cached = cache.get()) return cached;
    if (live && *live == 0) return nullptr;
    if (missedAt == World::contentsVersion()) return nullptr;
    std::vector<T*> found = World::FindObjectsOfType<T>(true);
    if (found.empty()) missedAt = World::contentsVersion();
    cache.Reset(found.empty() ? nullptr : found.front());
    if (found.size() >= 2) Debug::LogWarning(warning + TypeName<T>());
    return cache.get();
}

}  // namespace foundation_detail
