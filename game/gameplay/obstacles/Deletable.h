// The delete switch a gate may carry. The level generator picks which gates
// of a step get one (SetDeletable(true)); only those show it, and only while
// the interactive obstacles are on for this player. Tapping it removes the
// gate for the rest of the level, after an advert when one is needed (and
// can be shown), at once otherwise. The switch goes when its step's pour
// begins.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

class Collider2D;
class GameObject;
class Switch;
class TouchArea;

class Deletable : public Component {
public:
    static constexpr float kSwitchTime = 1.f;
    // How far above the gate's top edge the switch's centre stands.
    static constexpr float kSwitchLift = 0.65f;

    int m_Step = -1;
    Switch* m_SwitchButton = nullptr;
    TouchArea* m_TouchArea = nullptr;
    Collider2D* m_NoStartArea = nullptr;
    GameObject* RVIcon = nullptr;
    GameObject* NoStartToucheArea = nullptr;
    GameObject* ToucheArea = nullptr;
    bool UseAd = false;

    void SetStep(int step) { m_Step = step; }
    void SetDeletable(bool isDeletable);
    bool IsDeletable() const { return m_IsDeletable; }
    void OnDeleteClicked();
    void Done();
    void UnlockAd(int step);
    void OnDisableDynamicObstacle(int step);

    // Whether the switch is shown and can be tapped now.
    bool IsArmed() const { return m_Armed; }
    bool IsRemoving() const { return m_Removing; }

    void Awake() override;
    void Start() override;

private:
    void ShowAll(bool show);
    void PlaceAboveGate();
    Routine RemovalSequence();
    bool m_IsDeletable = false;
    bool m_Armed = false;
    bool m_Removing = false;
    bool m_AdPlaying = false;
    ListenerId m_TouchListener = 0;
};
