// The speed-up button of the HUD, for the cohort "AB_SpeedUpButton" only:
// 10 seconds of game time after the player starts pouring, a button shows
// (only while the game runs at normal speed: never over the fever) that
// triples the game's speed for the rest of the step. The step's end, a win
// and a loss stop the timer and hide the button.
#pragma once
#include "engine/core/Component.h"

class GameObject;

class FSSpeedUp : public Component {
public:
    static constexpr float kSpeedUpTimeScale = 3.f;
    static constexpr const char* kButtonPath = "InGameView/SafeArea/Column/SpeedUp/Button";

    GameObject* m_Button = nullptr;  // the HUD's holder of the button: shown and hidden
    bool m_IsInit = false;           // the timer runs
    float m_Timing = 0.f;            // game time at which the button may show

    void StartTimer(float x);
    void StopTimer();
    void DisplayButton(bool show);
    void OnButtonClicked();

    void Start() override;
    void Update() override;

    // The button inside the HUD's speed-up holder, and the component that
    // shows it (on an object of its own: the HUD hides the holder).
    static FSSpeedUp* Attach(GameObject* holder);

private:
    void StopAndHide();
};
