/*
 * Attach builds the button inside the HUD's holder but puts this component on an object of its
 * own, so Update goes on counting while the holder is inactive. A pour sets a deadline in
 * m_Timing, Update turns it into one DisplayButton call, and a click raises the time scale and
 * hides the holder. The step, win and loss events share StopAndHide.
 */
#include "game/ui/FSSpeedUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Cohort.h"
#include "game/config/Localization.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/run/GameManager.h"

FSSpeedUp* FSSpeedUp::Attach(GameObject* holder) {
    if (!holder) return nullptr;
    // The holder is the button's place in the HUD: shown and hidden as a whole.
    ::Button* button = UIBuilder::Button(holder->transform(), {.name = "Button", .label = Localization::GetTranslation("HUD.SpeedUp"),
                                                               .style = "ButtonPrimary", .size = {300.f, 130.f}, .icon = "icon_play",
                                                               .stretch = true});
    auto* speedUp = GameObject::Create("FSSpeedUp")->AddComponent<FSSpeedUp>();
    speedUp->m_Button = holder;
    button->onClick.Add(speedUp, [speedUp] { speedUp->OnButtonClicked(); });
    holder->SetActive(false);
    return speedUp;
}

void FSSpeedUp::Start() {
    if (GameManager* game = GameManager::Instance()) game->OnStepCompleted.Add(this, &FSSpeedUp::StopAndHide);
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameLose.Add(this, &FSSpeedUp::StopAndHide);
        general->OnGameWin.Add(this, &FSSpeedUp::StopAndHide);
    }
    if (PlayerController* player = PlayerController::Instance())
        player->OnStartPouring.Add(this, [this](float x) { StartTimer(x); });
}

void FSSpeedUp::StartTimer(float x) {
    // The first pour sets the deadline and later ones are ignored while it runs: with x at 10,
    // pours at 5 s and 8 s still give 15 s.
    if (!Cohort::Is(Cohort::AB_SpeedUpButton) || m_IsInit) return;
    m_IsInit = true;
    m_Timing = Time::time() + x;
}

void FSSpeedUp::StopTimer() { m_IsInit = false; }

void FSSpeedUp::Update() {
    if (!m_IsInit || Time::time() < m_Timing) return;
    // Stopped before the button is asked for, so Update asks once per timer, whether or not
    // DisplayButton finds the time scale at 1.
    StopTimer();
    DisplayButton(true);
}

void FSSpeedUp::DisplayButton(bool show) {
    if (m_Button) m_Button->SetActive(show && Time::timeScale() == 1.f);
}

void FSSpeedUp::OnButtonClicked() {
    Time::SetTimeScale(kSpeedUpTimeScale);
    DisplayButton(false);
}

void FSSpeedUp::StopAndHide() {
    StopTimer();
    DisplayButton(false);
}
