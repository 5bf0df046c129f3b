/*
 * Keeps the level's collectibles, entered disabled, for a random draw; clearing a level empties
 * the list before LevelClear goes out.
 */
#include "game/retention/CollectibleController.h"

#include <random>

#include "engine/core/Random.h"
#include "game/retention/CollectibleView.h"

void CollectibleController::RegisterCollectible(CollectibleView* view) {
    if (!view) return;
    collectibles.push_back(view);
    view->SetEnabled(false);
}

CollectibleView* CollectibleController::GetRandomCollectible() {
    // Views destroyed since registering leave empty Refs, which must not be drawn.
    std::erase_if(collectibles, [](const Ref<CollectibleView>& v) { return !v; });
    if (collectibles.empty()) return nullptr;
    // The upper bound must be exclusive: three views give index 0, 1 or 2.
    return collectibles[static_cast<size_t>(Random::Range(0, static_cast<int>(collectibles.size())))].get();
}

void CollectibleController::Clear() { collectibles.clear(); }

void CollectibleController::OnLevelLoaded(int level) { LevelLoad.Invoke(level); }

void CollectibleController::OnLevelCleared() {
    Clear();
    LevelClear.Invoke();
}
