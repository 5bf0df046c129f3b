// The world gauge: "World N" over one slot per level of the current world,
// the levels before the current one completed, the current one pulsing,
// the rest still to come; and a level label ("World N", the level inside
// it) that takes the gauge's place once a level starts. Nothing in the game
// flow shows it yet; Show and Hide are there for a screen that holds it.
#pragma once
#include <vector>

#include "game/ui/View.h"

class GameObject;
class LevelSlotJaugeWorld;
class RectTransform;
class Text;

class LevelView : public View<LevelView> {
public:
    static constexpr const char* kCanvasName = "LevelView";
    static constexpr float kSlotWidth = 65.f;
    static constexpr float kSlotGap = 5.f;
    // Below the HUD's top bar.
    static constexpr float kTopGap = 330.f;

    Text* m_textWorld = nullptr;
    Text* m_textWorld2 = nullptr;
    Text* m_textLevel = nullptr;
    LevelSlotJaugeWorld* m_LevelSlotRef = nullptr;
    RectTransform* m_ContenerRectTransform = nullptr;
    LevelSlotJaugeWorld* m_ActualSlotLevel = nullptr;
    GameObject* m_JaugeObject = nullptr;
    GameObject* m_LevelObject = nullptr;
    std::vector<LevelSlotJaugeWorld*> m_Slots;

    void Awake() override;
    void Show() override;
    void Hide() override;

    static LevelView* Create();
    // Its gallery state: the fourth level of world 3 (of 6).
    static void RegisterGallery();

private:
    void OnGameStart();
    void ShowWorldJauge();
    void ShowLevel();
    LevelSlotJaugeWorld* MakeSlot();
};
