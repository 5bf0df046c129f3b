// The fever ending: once the receiving cup has caught enough balls in one
// step, the fever gauge shows and fills with the next balls; when it is full
// the game runs three times faster for the rest of the step, with the fever
// look on the balls in play, an effect at the receiving cup and the fever
// sound. The first fever ever fills sooner (m_FirstSeuilActivate) until the
// stored "FeverAlreadyUsedOneTime" exists. The gauge shows at most once per
// level: a step that ends with the gauge up and no fever ends the chance,
// and a fever fires at most once. The step's end and the next step hide the
// gauge and remove the effect; the level controller puts the time scale
// back to 1 there.
//
// The thresholds come from assets/endings.json (Fever); with that file
// broken, or the launch test switch FeverEnding off, there is no fever. The
// gauge (FeverEndingView, a screen above the level run) follows the events
// below.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

class GameManager;
class GameObject;
class Prefab;

class FeverEndingManager : public SingletonMB<FeverEndingManager> {
public:
    static constexpr float kFeverTimeScale = 3.f;
    static constexpr const char* kUsedKey = "FeverAlreadyUsedOneTime";

    int m_SeuilApparition = 0;
    int m_FirstSeuilActivate = 0;
    int m_SeuilActivate = 0;
    const Prefab* m_FxFever = nullptr;

    bool m_CanShow = false;
    bool m_IsShowed = false;
    bool m_IsActivated = false;
    Ref<GameObject> FxCreated;

    // What the gauge shows.
    Event<> OnShowGauge;
    Event<float> OnUpdateGauge;  // 0 .. 1
    Event<> OnGaugeFeverOn;
    Event<> OnHideGauge;

    void Awake() override;
    void Start() override;

    static GameObject* Create();

private:
    void OnBallCollected();
    void OnStepOver();
    void FeverOn();

    GameManager* m_GameManager = nullptr;
};
