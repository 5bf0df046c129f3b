#include "game/ui/LevelEndOverlay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/gameplay/ShakeCam.h"
#include "game/run/GameManager.h"
#include "game/ui/StartScreen.h"

namespace {
// Dark and nearly opaque: the gates' numbers must not show through the texts.
constexpr uint32_t kBackdrop = 0x0B0D17;
constexpr float kBackdropAlpha = 0.94f;
constexpr uint32_t kStarOff = 0x3A3F55;
constexpr uint32_t kButtonColor = 0x06D6A0;
// The opaque card under the title, the stars and the score.
constexpr uint32_t kCard = 0x1B1E2E;

// The whole screen takes the tap and hands it to the overlay.
class TapToContinue : public Component, public IPointerClickHandler {
public:
    LevelEndOverlay* overlay = nullptr;
    void OnPointerClick(const PointerEventData& /*e*/) override {
        if (overlay) overlay->Continue();
    }
};

Text* Line(Transform* parent, const char* name, float y, float size, bool bold) {
    Text* t = UIBuilder::Text(parent, name, "", size, Vector2(880.f, size * 1.4f));
    t->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(0.f, y), Vector2(880.f, size * 1.4f));
    t->bold = bold;
    t->outlineColor = Color(0.f, 0.f, 0.f, 0.6f);
    t->outlineWidth = bold ? 6.f : 0.f;
    t->autoSize = true;
    return t;
}
}  // namespace

LevelEndOverlay* LevelEndOverlay::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::LevelEnd);
    auto* overlay = canvas->gameObject()->AddComponent<LevelEndOverlay>();

    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    panel->alpha = 0.f;
    panel->interactable = false;
    panel->blocksRaycasts = false;
    overlay->m_Group = panel;
    Image* backdrop = UIBuilder::Image(panel->transform(), "Backdrop", Color::Hex(kBackdrop, kBackdropAlpha));
    backdrop->themeType = "Backdrop";
    backdrop->rectTransform()->Stretch();
    backdrop->gameObject()->AddComponent<TapToContinue>()->overlay = overlay;

    Image* card = UIBuilder::Image(panel->transform(), "Card", Color::Hex(kCard), Vector2(960.f, 720.f));
    card->cornerRadius = 48.f;
    card->themeType = "Panel";
    card->raycastTarget = false;
    card->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(0.f, 60.f), Vector2(960.f, 720.f));

    overlay->m_Title = Line(panel->transform(), "Title", 260.f, 120.f, true);
    for (int i = 0; i < 3; ++i) {
        Image* star = UIBuilder::Image(panel->transform(), "Star" + std::to_string(i + 1), Color::Hex(kStarOff),
                                       Vector2(170.f, 170.f), "star");
        // The middle star a little higher, as on a podium.
        star->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(-210.f + 210.f * static_cast<float>(i), i == 1 ? 60.f : 30.f),
                                     Vector2(170.f, 170.f));
        star->raycastTarget = false;
        overlay->m_Stars[i] = star;
    }
    overlay->m_Score = Line(panel->transform(), "Score", -140.f, 80.f, true);

    ::Button* go = UIBuilder::Button(panel->transform(), "Continue", "", Vector2(640.f, 170.f), Color::Hex(kButtonColor));
    go->rectTransform()->Place(Vector2(0.5f, 0.5f), Vector2(0.f, -420.f), Vector2(640.f, 170.f));
    go->onClick.Add(overlay, [overlay] { overlay->Continue(); });
    overlay->m_Continue = go;
    overlay->m_Hint = go->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    overlay->m_Hint->bold = true;
    overlay->m_Hint->color = Color::white();
    overlay->m_Hint->fontSize = 60.f;
    overlay->m_Hint->autoSize = true;
    UIBuilder::SetStyle(go, "ButtonPrimary");
    panel->gameObject()->SetActive(false);
    return overlay;
}

void LevelEndOverlay::Awake() {
    if (GeneralManager* general = GeneralManager::Instance())
        general->OnLevelResult.Add(this, &LevelEndOverlay::OnLevelResult);
}

void LevelEndOverlay::OnLevelResult(const LevelResult& result) {
    if (m_Pending || m_Shown) return;
    // The camera gives a short shudder as the level is lost.
    if (!result.won) ShakeCam::gameOver();
    if (!m_ShowsItself) return;
    m_Pending = true;
    StartCoroutine(ShowAfter(result.won ? kWinDelay : kLoseDelay, result));
}

void LevelEndOverlay::ShowNow(const LevelResult& result) {
    if (m_Pending || m_Shown) return;
    m_Pending = true;
    StartCoroutine(ShowAfter(0.f, result));
}

Routine LevelEndOverlay::ShowAfter(float delay, LevelResult result) {
    co_await WaitForSecondsRealtime(delay);
    if (m_Shown) co_return;
    m_Shown = true;
    m_Result = result;
    // Advanced as soon as the win shows, as the win screen does.
    if (result.won)
        if (GeneralManager* general = GeneralManager::Instance()) general->LevelUp();
    Fill();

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

void LevelEndOverlay::Fill() {
    const LevelResult& r = m_Result;
    if (m_Title) {
        m_Title->text = r.won ? Localization::GetTranslation("End.LevelComplete") : Localization::GetTranslation("End.LevelFailed");
        m_Title->themeType = r.won ? "TitleWin" : "TitleLose";
    }
    for (int i = 0; i < 3; ++i)
        if (m_Stars[i]) {
            m_Stars[i]->themeType = i < r.stars ? "StarOn" : "StarOff";
            m_Stars[i]->gameObject()->SetActive(r.won);
        }
    if (m_Score)
        m_Score->text = r.won ? Localization::GetTranslation("End.Score", r.score)
                              : Localization::GetTranslation("End.Progress", r.score, r.goals[0]);
    if (m_Hint) m_Hint->text = r.won ? Localization::GetTranslation("End.NextLevel") : Localization::GetTranslation("End.TryAgain");
}

void LevelEndOverlay::Continue() {
    if (!m_Shown || m_Leaving) return;
    m_Leaving = true;
    SceneManager::LoadScene(GameScenes::GameScene);
}

namespace {
// Starts the level through the play control, lets the first pour run, and
// ends it as the final bucket would: `value` balls counted in it, then the
// level run's end check. Then waits for the overlay to come up.
bool EndLevelWith(float share, std::string& error) {
    if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 2.f, &error)) return false;
    UIDriver::Press(StartScreen::kPlayPath);
    Engine::RunHeadless(20);
    UIDriver::Release();
    Engine::RunHeadless(40);
    GameManager* game = GameManager::Instance();
    if (!game || !GeneralManager::Instance() || !GeneralManager::Instance()->IsPlaying()) {
        error = "the play control did not start the level";
        return false;
    }
    const int goal1 = game->m_GoalStar1, goal2 = game->m_GoalStar2, goal3 = game->m_GoalStar3;
    const int value = share < 1.f ? static_cast<int>(static_cast<float>(goal1) * share)
                                  : goal2 + static_cast<int>(static_cast<float>(goal3 - goal2) * (share - 1.f));
    game->FinalCollectBall(nullptr, 0, value, value, true);
    game->EndGame();
    return UIDriver::WaitUntilReady(LevelEndOverlay::kContinuePath, 4.f, &error);
}
}  // namespace

// A lost level shows the lose screen in the game (its own gallery entry).
void LevelEndOverlay::RegisterGallery() {
    GalleryRegistry::Register("LevelEnd", {
                                              {"won", [](std::string& error) { return EndLevelWith(1.4f, error); }},
                                          });
}
