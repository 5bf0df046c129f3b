#include "game/ui/WinView.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/leaderboard/LeaderboardManager.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/run/GameManager.h"
#include "game/services/HapticManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SkinUnlockPopUp.h"
#include "game/ui/SkinUnlockProgress.h"
#include "game/ui/StartScreen.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The screen's draws (the leaderboard's names, flags and climb) come from a
// stream of their own, derived from the game's without advancing it: a
// seeded run plays the same levels with or without the win screen.
class ScreenDraws {
public:
    ScreenDraws() : m_Saved(Random::Gen()) {
        RandomGenerator derived = m_Saved;
        Random::Gen().Seed((static_cast<uint64_t>(derived.NextU32()) << 32) ^ 0x5717A2C3u);
    }
    ~ScreenDraws() { Random::Gen() = m_Saved; }
    ScreenDraws(const ScreenDraws&) = delete;
    ScreenDraws& operator=(const ScreenDraws&) = delete;

private:
    RandomGenerator m_Saved;
};

constexpr float kStarSize = 170.f;
constexpr float kBoardStarSize = 120.f;
constexpr float kFlyingStarSize = 90.f;

GameObject* StarFlight(Transform* parent) {
    RectTransform* root = UIBuilder::Element(parent, "TravellingStar", {kFlyingStarSize, kFlyingStarSize});
    UIBuilder::Image(root->transform(), {.name = "N2", .sprite = "star", .style = "StarOn", .size = {kFlyingStarSize, kFlyingStarSize},
                                         .raycastTarget = false});
    return root->gameObject();
}

void Pop(Transform* t) {
    if (!t) return;
    Tweens::Kill(t, true);
    Tween::Scale(t, t->localScale() * 1.5f, WinView::kPopTime).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

// A row of three star marks.
void StarRow(Transform* parent, const char* name, float size, Image* (&marks)[3]) {
    BoxContainer* row = UIBuilder::HBox(parent, {.name = name, .separation = ThemeMetrics::Separation("Panel"),
                                                 .horizontal = SizeFlags::ShrinkCenter});
    const UIBuilder::ImageDef star{.sprite = "star", .style = "StarOff", .size = {size, size}, .raycastTarget = false};
    for (int i = 0; i < 3; ++i) marks[i] = UIBuilder::Image(row, star, "Star" + std::to_string(i + 1));
}

Text* Line(Transform* parent, const char* name, const char* style, float width, float height) {
    Text* text = UIBuilder::Text(parent, {.name = name, .style = style, .size = {width, height}, .autoSize = true});
    UIBuilder::SetLayout(text->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {width, height}});
    return text;
}
}  // namespace

// Backdrop, Frame [Card [Column [Normal [Level, Stars, Score, Best [BestScore,
// NewBest]], Leaderboard [Level, Stars, Scores [Score, BestScore], Board],
// Counter [StarIcon, Stars], Continue]]], TravellingStar (hidden template).
WinView* WinView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::LevelEnd);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<WinView>();
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    const float gap = ThemeMetrics::Padding("Panel");
    MarginContainer* frame = UIBuilder::Margin(canvas->transform(), {.name = "Frame", .margins = Margins::All(gap)});
    // An opaque card round the content: the level's gates never show through the texts.
    MarginContainer* card = UIBuilder::Margin(frame->transform(), {.name = "Card", .margins = Margins::All(gap),
                                                                   .vertical = SizeFlags::ShrinkCenter});
    card->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(card, "Panel");
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = gap, .alignment = BoxAlignment::Center});

    // The normal layout: the level's texts and large star marks.
    BoxContainer* normal = UIBuilder::VBox(column->transform(), {.name = "Normal", .separation = ThemeMetrics::Separation("Panel"),
                                                                 .alignment = BoxAlignment::Center});
    view->m_TextLevel = Line(normal->transform(), "Level", "TitleWin", 900.f, 200.f);
    StarRow(normal->transform(), "Stars", kStarSize, view->m_Stars);
    view->m_TextScore = Line(normal->transform(), "Score", "Counter", 800.f, 120.f);
    BoxContainer* best = UIBuilder::VBox(normal->transform(), {.name = "Best", .separation = ThemeMetrics::Separation("Panel"),
                                                               .alignment = BoxAlignment::Center});
    view->m_TextBestScore = Line(best->transform(), "BestScore", "Body", 800.f, 90.f);
    Text* badge = UIBuilder::Text(best, {.name = "NewBest", .text = Localization::GetTranslation("Win.NewBest"), .style = "Badge",
                                         .size = {420.f, 90.f}, .autoSize = true});
    UIBuilder::SetLayout(badge->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {420.f, 90.f}});
    view->m_AffichageBestScore = badge->gameObject();

    // The leaderboard layout: the same texts closed up above the board.
    BoxContainer* board = UIBuilder::VBox(column->transform(), {.name = "Leaderboard", .separation = ThemeMetrics::Separation("Panel"),
                                                                .alignment = BoxAlignment::Center});
    view->m_TextLevelLeaderBoard = Line(board->transform(), "Level", "TitleWin", 900.f, 160.f);
    StarRow(board->transform(), "Stars", kBoardStarSize, view->m_StarsLeaderboard);
    BoxContainer* scores = UIBuilder::HBox(board->transform(), {.name = "Scores", .separation = gap, .horizontal = SizeFlags::ShrinkCenter});
    view->m_TextScoreLeaderboard = Line(scores->transform(), "Score", "Counter", 440.f, 110.f);
    view->m_TextBestScoreLeaderBoard = Line(scores->transform(), "BestScore", "Body", 440.f, 90.f);
    RectTransform* holder = UIBuilder::Element(board->transform(), "Board", {930.f, 900.f});
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {930.f, 900.f}});
    view->m_LeaderboardHolder = holder->transform();

    view->m_MenuNormalElements = {normal->gameObject()};
    view->m_MenuLeaderboardElements = {board->gameObject()};

    // The star counter, where the stars fly.
    BoxContainer* counter = UIBuilder::HBox(column->transform(), {.name = "Counter", .separation = ThemeMetrics::Separation("Panel"),
                                                                  .horizontal = SizeFlags::ShrinkCenter});
    UIBuilder::Image(counter, {.name = "StarIcon", .sprite = "star", .style = "StarOn", .size = {100.f, 100.f}, .raycastTarget = false});
    view->m_TextStars = Line(counter->transform(), "Stars", "Counter", 200.f, 110.f);
    view->m_UnlockProgress = SkinUnlockProgress::Create(counter->transform());
    view->m_UnlockPopUp = canvas->gameObject()->AddComponent<SkinUnlockPopUp>();

    ::Button* ok = UIBuilder::Button(column, {.name = "Continue", .label = Localization::GetTranslation("End.NextLevel"),
                                              .style = "ButtonPrimary", .size = {640.f, 170.f}});
    UIBuilder::SetLayout(ok->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {640.f, 170.f}});
    ok->onClick.Add(view, [view] { view->OkClicked(); });
    view->m_ButtonContinue = ok->gameObject();

    view->m_TravellingStar = StarFlight(canvas->transform());
    view->m_TravellingStar->SetActive(false);
    return view;
}

void WinView::Show() {
    if (m_Shown) return;
    m_Shown = true;
    GeneralManager* general = GeneralManager::Instance();
    m_GameManager = GameManager::Instance();
    if (general) m_Result = general->LastResult();

    ShowSkinUnlockGauge();
    LeaderboardManager* board = LeaderboardManager::Instance();
    m_UsesLeaderboard = board && board->CanShowLeaderBoard();
    for (GameObject* g : m_MenuNormalElements) g->SetActive(!m_UsesLeaderboard);
    for (GameObject* g : m_MenuLeaderboardElements) g->SetActive(m_UsesLeaderboard);
    if (m_UsesLeaderboard) {
        // From now on the leaderboard layout's marks and texts are the ones shown.
        for (int i = 0; i < 3; ++i) m_Stars[i] = m_StarsLeaderboard[i];
        m_TextLevel = m_TextLevelLeaderBoard;
        m_TextScore = m_TextScoreLeaderboard;
        m_TextBestScore = m_TextBestScoreLeaderBoard;
    }
    View<WinView>::Show();
    gameObject()->SetActive(true);

    if (m_TextLevel) m_TextLevel->text = Localization::GetTranslation("Generic.Level") + " " + std::to_string(Progression::Level());
    if (m_ButtonContinue) m_ButtonContinue->SetActive(false);
    if (m_AffichageBestScore) m_AffichageBestScore->SetActive(false);
    if (CurrencyBonusLevelManager* bonus = CurrencyBonusLevelManager::Instance()) isBonusLevel = bonus->IsActive();
    UpdateAffichageScore(m_Result.score);
    if (m_TextBestScore) m_TextBestScore->text = Localization::GetTranslation("Win.BestScore", m_Result.bestScore);
    m_NbrStarsCollectedBeforeLevel = m_GameManager ? m_GameManager->m_NbrStarsCollectedBeforeLevel : 0;
    UpdateAffichageNbrStars(m_NbrStarsCollectedBeforeLevel);
    if (m_UsesLeaderboard && m_GameManager) {
        ScreenDraws draws;
        board->ShowLeaderBoard(m_LeaderboardHolder, m_GameManager->m_ScoreCumulatedBefore, m_GameManager->m_ScoreCumulatedAfter,
                               m_TextScore ? m_TextScore->transform() : nullptr);
    }
    StartCoroutine(CompletedStarsSequence());
    // Advanced as soon as the screen shows: quitting here keeps the progress.
    if (general) general->LevelUp();
}

Routine WinView::CompletedStarsSequence() {
    co_await WaitForSeconds(kFirstWait);
    const Vector3 counter = m_TextStars ? m_TextStars->transform()->position() : Vector3::zero();
    const int stars = std::clamp(m_Result.stars, 0, 3);
    for (int i = 0; i < stars; ++i) {
        if (Image* mark = m_Stars[i]) {
            mark->sprite = m_SpriteStarCompleted;
            UIBuilder::SetStyle(mark, "StarOn");
            Pop(mark->transform());
            AnimateStarTravel(mark->transform()->position(), counter, kFlightTime, {-100.f, 100.f, 0.f},
                              m_NbrStarsCollectedBeforeLevel + i + 1, 0.f, false, false);
        }
        HapticManager::ImpactLight();
        co_await WaitForSeconds(kStarGap);
    }
    co_await PitStopStars();
    if (m_UsesLeaderboard) {
        LeaderboardManager* board = LeaderboardManager::Instance();
        float climb = 0.f;
        if (board) {
            ScreenDraws draws;
            climb = board->AnimReceptionPoints();
        }
        co_await WaitForSeconds(climb + kAfterClimb);
    } else if (m_Result.isBestScore && m_AffichageBestScore) {
        m_AffichageBestScore->SetActive(true);
        Pop(m_AffichageBestScore->transform());
        co_await WaitForSeconds(kStarGap);
    }
    ShowPrompts();
    if (!OfferRewardedVideo())
        if (m_ButtonContinue) m_ButtonContinue->SetActive(true);
    m_SequenceDone = true;
}

void WinView::UpdateAffichageScore(int scoreToShow) {
    if (m_TextScore) m_TextScore->text = std::to_string(scoreToShow);
}

void WinView::UpdateAffichageNbrStars(int n) {
    if (!m_TextStars) return;
    m_TextStars->text = std::to_string(n);
    Transform* t = m_TextStars->transform();
    Tweens::Kill(t, true);
    const Vector3 present = t->localScale();
    t->SetLocalScale(present * 1.25f);
    Tween::Scale(t, present, 0.2f).SetEase(Ease::Linear);
}

void WinView::AnimateStarTravel(const Vector3& from, const Vector3& to, float timing, const Vector3& curve, int nbrStarToShow,
                                float delay, bool animIn, bool hasSound) {
    Transform* parent = m_TravellingStar ? m_TravellingStar->transform()->parent() : transform();
    GameObject* copy = StarFlight(parent);
    copy->transform()->SetPosition(from);
    copy->SetActive(true);
    ++m_Flying;
    if (animIn) {
        copy->transform()->SetLocalScale(Vector3::zero());
        Tween::Scale(copy->transform(), 1.f, 0.1f).SetEase(Ease::Linear).SetDelay(std::max(0.f, delay - 0.75f));
    }
    Tween::Move(copy->transform(), to, timing).SetEase(Ease::Linear).SetDelay(delay).SetLink(this).OnComplete(
        [this, copy, nbrStarToShow, hasSound] { AnimateStarTravelCompleted(copy, nbrStarToShow, hasSound); });
    if (Transform* n2 = copy->transform()->Find("N2"))
        Tween::LocalMove(n2, curve, timing * 0.5f).SetEase(Ease::Linear).SetDelay(delay).SetLoops(2, LoopType::Yoyo);
}

void WinView::AnimateStarTravelCompleted(GameObject* starCopy, int nbrStarToShow, bool hasSound) {
    if (starCopy) Object::Destroy(starCopy);
    --m_Flying;
    if (hasSound) HapticManager::Soft();
    UpdateAffichageNbrStars(nbrStarToShow);
}

void WinView::OkClicked() {
    if (!m_SequenceDone) return;
    if (MenuManager* menu = MenuManager::Instance()) menu->AskCloseWinView();
}

void WinView::RegisterGallery() {
    // A won level of a player some way into the game, half a second into
    // the leaderboard's climb.
    GalleryRegistry::Register("WinView", {{"climb", [](std::string& error) {
                                               if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 2.f, &error)) return false;
                                               UIDriver::Press(StartScreen::kPlayPath);
                                               Engine::RunHeadless(20);
                                               UIDriver::Release();
                                               Engine::RunHeadless(40);
                                               GameManager* game = GameManager::Instance();
                                               if (!game || !GeneralManager::Instance()->IsPlaying()) {
                                                   error = "the play control did not start the level";
                                                   return false;
                                               }
                                               PlayerPrefs::SetInt("ScoreCumulated", 9000);
                                               const int value = game->m_GoalStar2 + (game->m_GoalStar3 - game->m_GoalStar2) / 2;
                                               game->FinalCollectBall(nullptr, 0, value, value, true);
                                               game->EndGame();
                                               WinView* view = WinView::Instance();
                                               const float until = Time::unscaledTime() + 6.f;
                                               while (view && !view->IsShown() && Time::unscaledTime() < until) Engine::RunHeadless(1);
                                               if (!view || !view->IsShown()) {
                                                   error = "the win screen did not show";
                                                   return false;
                                               }
                                               Engine::RunHeadless(110);
                                               return true;
                                           }}});
}

// ---- the skin-unlock gauge

void WinView::ShowSkinUnlockGauge() {
    ShopManager* shop = ShopManager::Instance();
    GameManager* game = GameManager::Instance();
    const bool show = game && game->ShopActivated() && shop && shop->ItemsAvailable() &&
                      RemoteConfigLoader::DrawerShopConfig.ShowProgression;
    if (m_UnlockProgress) m_UnlockProgress->gameObject()->SetActive(show);
    if (show) {
        const int before = game->m_NbrStarsCollectedBeforeLevel;
        ShowGradualUnlock(before, before + game->m_NbrStarsCollected);
    }
}

void WinView::ShowGradualUnlock(int startStars, int endStars) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !m_UnlockProgress) return;
    const SkinUnlockProgress::Target target = SkinUnlockProgress::TargetFor(*shop, startStars, endStars);
    // Only skins kept for an offer, or priced in coins, are left: no gauge.
    if (!target.item) {
        m_UnlockProgress->gameObject()->SetActive(false);
        return;
    }
    const Item* next = target.item;
    m_UnlockProgress->ShowAnimation(target.from, target.to, next, [this, next] {
        if (m_UnlockPopUp) m_UnlockPopUp->Show(next);
    });
}
