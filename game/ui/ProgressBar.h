// A row of step items joined by their lines: the steps before the current
// one full, the current one filling (after which the next one beats), those
// after it empty. The HUD shows the level's steps with it; the win screen
// the levels of a world.
#pragma once
#include <vector>

#include "engine/core/Component.h"

class BoxContainer;
class Prefab;
class ProgressBarItem;

class ProgressBar : public Component {
public:
    const Prefab* m_ItemPrefab = nullptr;
    const Prefab* m_ItemEndPrefab = nullptr;
    BoxContainer* m_FlexibleGridLayout = nullptr;
    std::vector<ProgressBarItem*> m_Items;

    void Awake() override;
    // `maxStep` items, the last an end item.
    void Init(int maxStep);
    ProgressBarItem* AddItemToBar(bool isLastStep, int step);
    void Refresh(int currentStep);
    // Removes every item (a new level's steps).
    void Clear();

    // A bar under `parent`: a row for the items.
    static ProgressBar* Create(Transform* parent, const char* name = "ProgressBar");
};
