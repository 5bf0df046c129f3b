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
#include "game/ui/ThemeMetrics.h"

namespace {
// The whole screen takes the tap and hands it to the overlay.
class TapToContinue : public Component, public IPointerClickHandler {
public:
    LevelEndOverlay* overlay = nullptr;
    void OnPointerClick(const PointerEventData& /*e*/) override {
        if (overlay) overlay->Continue();
    }
};
}  // namespace

// Panel (the group that fades) [Backdrop, Frame [Column [Card [Content [Title,
// Stars [Star1, Star2, Star3], Score]], Continue]]]: the card spans the
// screen inside a margin and the title shrinks to fit it; a loss hides the
// stars and the card closes up.
LevelEndOverlay* LevelEndOverlay::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::LevelEnd);
    auto* overlay = canvas->gameObject()->AddComponent<LevelEndOverlay>();

    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    panel->alpha = 0.f;
    panel->interactable = false;
    panel->blocksRaycasts = false;
    overlay->m_Group = panel;
    // Dark and nearly opaque, under an opaque card: the level's gates never
    // show through the texts.
    Image* backdrop = UIBuilder::Image(panel, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    backdrop->gameObject()->AddComponent<TapToContinue>()->overlay = overlay;

    // The column takes the screen's width inside the theme's margin, whatever
    // the screen's shape, and sits in the middle of its height.
    const float gap = ThemeMetrics::Padding("Panel");
    MarginContainer* frame = UIBuilder::Margin(panel->transform(), {.name = "Frame", .margins = Margins::All(gap)});
    BoxContainer* column = UIBuilder::VBox(frame->transform(), {.name = "Column", .separation = gap, .alignment = BoxAlignment::Center});
    MarginContainer* card = UIBuilder::Margin(column->transform(), {.name = "Card", .margins = Margins::All(ThemeMetrics::Padding("Panel"))});
    card->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(card, "Panel");
    BoxContainer* content = UIBuilder::VBox(card->transform(), {.name = "Content", .separation = ThemeMetrics::Separation("Panel")});

    overlay->m_Title = UIBuilder::Text(content, {.name = "Title", .style = "TitleWin", .autoSize = true});
    UIBuilder::SetLayout(overlay->m_Title->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("TitleWin")}});
    BoxContainer* stars = UIBuilder::HBox(content->transform(), {.name = "Stars", .separation = ThemeMetrics::Separation("Panel"),
                                                                 .horizontal = SizeFlags::ShrinkCenter});
    const UIBuilder::ImageDef star{.sprite = "star", .style = "StarOff", .size = {170, 170}, .raycastTarget = false};
    for (int i = 0; i < 3; ++i) overlay->m_Stars[i] = UIBuilder::Image(stars, star, "Star" + std::to_string(i + 1));
    overlay->m_Score = UIBuilder::Text(content, {.name = "Score", .style = "Counter"});

    overlay->m_Continue = UIBuilder::Button(
        column, {.name = "Continue", .label = Localization::GetTranslation("End.NextLevel"), .style = "ButtonPrimary", .size = {640, 170}});
    UIBuilder::SetLayout(overlay->m_Continue->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {640, 170}});
    overlay->m_Continue->onClick.Add(overlay, [overlay] { overlay->Continue(); });
    overlay->m_Hint = overlay->m_Continue->transform()->Find("Label")->gameObject()->GetComponent<Text>();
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
        UIBuilder::SetStyle(m_Title, r.won ? "TitleWin" : "TitleLose");
    }
    // A loss shows no stars: their row goes and the card closes up.
    if (m_Stars[0]) m_Stars[0]->transform()->parent()->gameObject()->SetActive(r.won);
    for (int i = 0; i < 3; ++i)
        if (m_Stars[i]) UIBuilder::SetStyle(m_Stars[i], i < r.stars ? "StarOn" : "StarOff");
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
    // In the game the win screen follows a win; the overlay is shown as a
    // scene without it shows it.
    if (auto* overlay = World::FindObjectOfType<LevelEndOverlay>(true))
        if (GeneralManager::Instance()->LastResult().won) overlay->ShowNow(GeneralManager::Instance()->LastResult());
    return UIDriver::WaitUntilReady(LevelEndOverlay::kContinuePath, 4.f, &error);
}
}  // namespace

// A lost level shows the lose screen in the game (its own gallery entry).
void LevelEndOverlay::RegisterGallery() {
    GalleryRegistry::Register("LevelEnd", {
                                              {"won", [](std::string& error) { return EndLevelWith(1.4f, error); }},
                                          });
}
