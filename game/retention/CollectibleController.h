// The registry of the current level's collectibles (a scene singleton):
// each placed collectible registers itself, disabled; the pickup events
// activate one drawn at random when the level is loaded.
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class AbstractCollectibleHandler;
class CollectibleView;

class CollectibleController : public SingletonMB<CollectibleController> {
public:
    std::vector<Ref<CollectibleView>> collectibles;
    Ref<AbstractCollectibleHandler> collectibleHandler;
    Event<int> LevelLoad;
    Event<> LevelClear;

    void RegisterCollectible(CollectibleView* view);
    // A registered view drawn uniformly, null when there is none.
    CollectibleView* GetRandomCollectible();
    void Clear();
    void OnLevelLoaded(int level);
    void OnLevelCleared();

    const std::vector<Ref<CollectibleView>>& Collectibles() const { return collectibles; }
    AbstractCollectibleHandler* CollectibleHandler() const { return collectibleHandler.get(); }
};
