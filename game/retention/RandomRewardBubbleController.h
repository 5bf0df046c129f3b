// Decides when the floating reward bubble is offered: behind the flag
// BubbleReward, on the main menu, first at level FirstTimeAppearLevel and
// then AppearLevelInterval levels after the level of the last pop, while a
// rewarded video is available and a skin is left to unlock. Any other game
// state hides it.
//
// One instance for the whole run: the first game scene makes it, it
// survives scene loads, and a later one gives way to it. The game state
// machine reaches it through CoreHooks::RewardBubblePhase.
//
// Stored: "RandomRewardBubbleIsActive" (1 once the bubble was first
// offered) and "RandomRewardBubbleLastAppearLevel" (the stored level + 1 at
// the last pop).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameState.h"

class FloatingRewardBubble;

class RandomRewardBubbleController : public Component {
public:
    static constexpr const char* kIsActiveKey = "RandomRewardBubbleIsActive";
    static constexpr const char* kLastAppearLevelKey = "RandomRewardBubbleLastAppearLevel";
    static constexpr const char* kCanvasName = "RewardBubble";
    static constexpr const char* kBubblePath = "RewardBubble/Bubble";

    static RandomRewardBubbleController* Instance() { return s_Instance.get(); }

    Ref<FloatingRewardBubble> floatingRewardBubble;
    int FirstTimeAppearLevel = 9;
    int AppearLevelInterval = 11;

    // Menu: TryShow(stored level + 1); any other state hides the bubble.
    void OnGamePhaseRequested(GameState state);
    void TryShow(int level);
    bool CanShow(int level);
    void Initialize(int firstTimeAppearLevel, int appearLevelInterval);
    void Hide();

    void Awake() override;
    void OnDestroy() override;

    // The live controller, or a new one with its bubble on a canvas of its own.
    static RandomRewardBubbleController* Create();
    static void RegisterGallery();

private:
    void OnPopped();
    void Setup();
    bool m_Listening = false;
    bool m_SetUp = false;
    static inline Ref<RandomRewardBubbleController> s_Instance;
};
