// The lookup shared by the scene-singleton bases (SingletonMB, Singleton):
// a cached instance while it lives, else a search of the loaded scenes (a
// search that found none is not repeated until the world's contents change).
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/foundation/TypeName.h"

namespace foundation_detail {

// Never creates an object. Inactive objects count: a manager on a hidden
// panel is still the scene's manager. With several, the first in creation
// order wins and `warning` + the type's name is logged on that lookup.
template <class T>
T* FindSceneSingleton(Ref<T>& cache, std::mutex& lock, const char* warning) {
    // The world's contents when a search last found none: asked again (a
    // feature that is off, looked for on every ball), the answer holds until
    // an object or component comes or goes.
    static uint64_t missedAt = 0;
    std::lock_guard<std::mutex> guard(lock);
    if (T* live = cache.get()) return live;
    if (missedAt == World::contentsVersion()) return nullptr;
    std::vector<T*> found = World::FindObjectsOfType<T>(true);
    if (found.empty()) missedAt = World::contentsVersion();
    cache.Reset(found.empty() ? nullptr : found.front());
    if (found.size() >= 2) Debug::LogWarning(warning + TypeName<T>());
    return cache.get();
}

}  // namespace foundation_detail
