/*
 * Turns game events into screen changes for one visit of the scene. Awake looks up the screens and
 * subscribes to the game's managers; from then on the handlers show and hide views, and a win or a
 * loss starts a coroutine that waits before showing its result. The ways out of the result screens
 * all end in Reload, which lets a single scene load through.
 */
#include "game/ui/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CoreHooks.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/ui/InGameView.h"
#include "game/ui/LevelEndOverlay.h"
#include "game/ui/LoseView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/TutoView.h"
#include "game/ui/WinView.h"

MenuManager* MenuManager::Create() { return GameObject::Create("MenuManager")->AddComponent<MenuManager>(); }

void MenuManager::Awake() {
    // The resting bonus hides the native advert while its panel is up.
    CoreHooks::ToggleNativeAd = [](bool isOn) {
        // The instance is looked up at each call and nothing is captured, so the hook holds no
        // pointer to a menu that may be gone.
        if (MenuManager* menu = MenuManager::Instance()) menu->ToggleNativeAd(isOn);
    };
    m_GeneralManager = GeneralManager::Instance();
    if (m_GeneralManager) {
        m_GeneralManager->OnEnterMenu.Add(this, &MenuManager::OnEnterMenu);
        m_GeneralManager->OnGameStart.Add(this, &MenuManager::OnGameStart);
        m_GeneralManager->OnGameLose.Add(this, &MenuManager::OnGameLose);
        m_GeneralManager->OnGameWin.Add(this, &MenuManager::OnGameWin);
    }
    if (GameManager* game = GameManager::Instance()) game->OnGoalUpdated.Add(this, &MenuManager::OnGoalUpdated);
    // The screens are looked up once and kept, so they must exist before this runs. One that is
    // absent stays null, and the handlers skip it.
    m_LoseView = LoseView::Instance();
    m_WinView = WinView::Instance();
    m_LevelEndOverlay = World::FindObjectOfType<LevelEndOverlay>(true);
    m_InGameView = InGameView::Instance();
    m_MainMenuView = MainMenuView::Instance();
    m_SettingsButtonView = SettingsButtonView::Instance();
    // The overlay only stands in for the win screen: it waits to be shown,
    // and the lose screen takes its place after a loss.
    if (m_LevelEndOverlay) m_LevelEndOverlay->m_ShowsItself = false;
}

void MenuManager::OnEnterMenu() {
    if (m_MainMenuView) m_MainMenuView->Show();
    if (m_SettingsButtonView) m_SettingsButtonView->Show();
    const bool fromLevel3 = Progression::Level() >= 3;
    // The order of the tests matters: below level 3 nobody is asked about an advert. From level 3
    // the replaceable function answers if one is set, otherwise the facade does.
    const bool advert = fromLevel3 && (IsRewardedVideoAvailable ? IsRewardedVideoAvailable() : Tavlor::IsRewardedVideoAvailable());
    // The start-of-level extra-ball offer takes the hint's place (when its
    // data loaded); otherwise the hint shows.
    RVAddMoreBallsManager* offers = RVAddMoreBallsManager::Instance();
    // All three must hold. At level 2 the advert is already false, so the hint shows even with the
    // offers' data loaded.
    const bool offer = advert && offers && offers->IsEnabled();
    if (offer) offers->ShowBeginingAddMoreBalls();
    if (TutoView* tuto = TutoView::Instance()) {
        if (offer) tuto->StopTuto();
        else tuto->Show();
    }
    if (RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo && NativeAd) NativeAd->SetActive(true);
}

void MenuManager::OnGameStart() {
    if (m_MainMenuView) m_MainMenuView->Hide();
    if (m_SettingsButtonView) m_SettingsButtonView->Hide();
    if (RemoteConfigLoader::NativeAdsConfig.ReplaceXPromo && NativeAd) NativeAd->SetActive(false);
}

// Runs on every goal update, so Show may be called on a HUD that is already up.
void MenuManager::OnGoalUpdated() {
    if (m_InGameView) m_InGameView->Show();
}

void MenuManager::OnGameLose() { StartCoroutine(LoseSequence()); }

void MenuManager::OnGameWin() { StartCoroutine(WinSequence()); }

Routine MenuManager::LoseSequence() {
    co_await WaitForSecondsRealtime(kLoseDelay);
    if (m_InGameView) m_InGameView->Hide();
    if (m_LoseView) m_LoseView->Show();
    // The view closes 3.5 s after the loss in all. If its button asked for the reload earlier, the
    // call below does nothing.
    co_await WaitForSecondsRealtime(kLoseScreenTime);
    CloseLoseView();
}

// Unlike a loss, a win has no timed close here: the scene stays until something asks for it
// through AskCloseWinView or CloseWinView.
Routine MenuManager::WinSequence() {
    co_await WaitForSecondsRealtime(kWinDelay);
    ShowWinMenuAfterFS();
}

void MenuManager::AskCloseLoseView() { CloseLoseView(); }
void MenuManager::CloseLoseView() { Reload(); }
void MenuManager::AskCloseWinView() { CloseWinView(); }
void MenuManager::CloseWinView() { Reload(); }

void MenuManager::ShowWinMenuAfterFS() {
    if (m_WinView) {
        if (m_InGameView) m_InGameView->Hide();
        m_WinView->Show();
    } else if (m_LevelEndOverlay && m_GeneralManager) {
        // The overlay is handed the result directly, and the HUD is left as it is in this case.
        m_LevelEndOverlay->ShowNow(m_GeneralManager->LastResult());
    }
}

void MenuManager::ToggleNativeAd(bool isOn) {
    if (NativeAd) NativeAd->SetActive(isOn);
}

void MenuManager::Reload() {
    // One reload per visit: the OK button and the lose sequence's end may both ask.
    if (m_Reloading) return;
    // Set before the load is requested, so a second request is turned away even while the first is
    // pending. Nothing clears it on this object.
    m_Reloading = true;
    SceneManager::LoadScene(GameScenes::GameScene);
}
