#include "game/ui/LevelEndOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/ShakeCam.h"

namespace {

// The whole screen takes the tap and hands it to the overlay.
class TapToContinue : public Component, public IPointerClickHandler {
public:
    LevelEndOverlay* overlay = nullptr;
    void OnPointerClick(const PointerEventData& /*e*/) override {
        if (overlay) overlay->Continue();
    }
};

Text* Line(Transform* parent, const char* name, float y, float size, bool bold, const char* themeType) {
    Text* t = UIBuilder::Text(parent, name, "", size, Vector2(1000.f, size * 1.4f));
    t->themeType = themeType;
    t->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(0.f, y), Vector2(1000.f, size * 1.4f));
    t->bold = bold;
    t->outlineColor = Color(0.f, 0.f, 0.f, 0.6f);
    t->outlineWidth = bold ? 6.f : 0.f;
    t->autoSize = true;
    return t;
}
}  // namespace

LevelEndOverlay* LevelEndOverlay::Create() {
    // Above every other screen of the game scene.
    ::Canvas* canvas = UIBuilder::Canvas("LevelEndOverlay", 50);
    canvas->gameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    auto* overlay = canvas->gameObject()->AddComponent<LevelEndOverlay>();

    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    panel->alpha = 0.f;
    panel->interactable = false;
    panel->blocksRaycasts = false;
    overlay->m_Group = panel;
    Image* backdrop = UIBuilder::Image(panel->transform(), "Backdrop");
    backdrop->themeType = "Backdrop";
    backdrop->rectTransform()->Stretch();
    backdrop->gameObject()->AddComponent<TapToContinue>()->overlay = overlay;

    overlay->m_Title = Line(panel->transform(), "Title", 260.f, 120.f, true, "Title");
    for (int i = 0; i < 3; ++i) {
        Image* star = UIBuilder::Image(panel->transform(), "Star" + std::to_string(i + 1), Color::white(), Vector2(170.f, 170.f), "star");
        star->themeType = "StarOff";
        // The middle star a little higher, as on a podium.
        star->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(-210.f + 210.f * static_cast<float>(i), i == 1 ? 60.f : 30.f),
                                     Vector2(170.f, 170.f));
        star->raycastTarget = false;
        overlay->m_Stars[i] = star;
    }
    overlay->m_Score = Line(panel->transform(), "Score", -140.f, 80.f, true, "Counter");
    overlay->m_Hint = Line(panel->transform(), "Hint", -420.f, 60.f, false, "Hint");
    panel->gameObject()->SetActive(false);
    return overlay;
}

void LevelEndOverlay::Awake() {
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameWin.Add(this, &LevelEndOverlay::OnGameWin);
        general->OnGameLose.Add(this, &LevelEndOverlay::OnGameLose);
    }
}

void LevelEndOverlay::OnGameWin() { StartCoroutine(ShowAfter(kWinDelay, true)); }
void LevelEndOverlay::OnGameLose() {
    // The camera gives a short shudder as the level is lost.
    ShakeCam::gameOver();
    StartCoroutine(ShowAfter(kLoseDelay, false));
}

Routine LevelEndOverlay::ShowAfter(float delay, bool win) {
    co_await WaitForSecondsRealtime(delay);
    if (m_Shown) co_return;
    m_Shown = true;
    m_Win = win;
    // Advanced as soon as the win shows, as the win screen does.
    if (win)
        if (GeneralManager* general = GeneralManager::Instance()) general->LevelUp();

    GameManager* game = GameManager::Instance();
    const int stars = win && game ? game->m_NbrStarsCollected : 0;
    if (m_Title) {
        m_Title->text = win ? kWinTitle : kLoseTitle;
        m_Title->themeType = win ? "TitleWin" : "TitleLose";
    }
    for (int i = 0; i < 3; ++i)
        if (m_Stars[i]) {
            m_Stars[i]->themeType = i < stars ? "StarOn" : "StarOff";
            m_Stars[i]->gameObject()->SetActive(win);
        }
    if (m_Score) {
        const int goal = game ? game->m_GoalStar1 : 0;
        m_Score->text = win ? "Score " + std::to_string(GameManager::Score)
                            : std::to_string(game ? game->m_ScoreBuffer + game->BallsReduced : 0) + " / " + std::to_string(goal);
    }
    if (m_Hint) m_Hint->text = win ? "Tap to play the next level" : "Tap to try again";

    if (m_Group) {
        m_Group->gameObject()->SetActive(true);
        CanvasGroup* group = m_Group;
        Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, kFadeDuration)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .SetLink(group);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void LevelEndOverlay::Continue() {
    if (!m_Shown || m_Leaving) return;
    m_Leaving = true;
    SceneManager::LoadScene(GameScenes::GameScene);
}
