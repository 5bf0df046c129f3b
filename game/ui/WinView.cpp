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
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/config/Localization.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/config/Cohort.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/StarManager.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/leaderboard/LeaderboardManager.h"
#include "game/publishing/PublisherSettings.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/retention/FreeGiftManager.h"
#include "game/run/GameManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/CircularLayout.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PitstopBarStarView.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/SkinUnlockPopUp.h"
#include "game/ui/SkinUnlockProgress.h"
#include "game/ui/SkinUnlockedManager.h"
#include "game/ui/StartScreen.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The screen's draws (the leaderboard's names, flags and climb, the video
// stars' scatter) come from a stream of the screen's own, seeded once from
// the game's without advancing it: a seeded run plays the same levels with
// or without the win screen. While one of these lives, the global source is
// the screen's stream, which goes on where the last one left it.
class ScreenDraws {
public:
    explicit ScreenDraws(RandomGenerator& own) : m_Own(own), m_Saved(Random::Gen()) { Random::Gen() = own; }
    ~ScreenDraws() {
        m_Own = Random::Gen();
        Random::Gen() = m_Saved;
    }
    ScreenDraws(const ScreenDraws&) = delete;
    ScreenDraws& operator=(const ScreenDraws&) = delete;

    static uint64_t SeedFromGame() {
        RandomGenerator derived = Random::Gen();
        return (static_cast<uint64_t>(derived.NextU32()) << 32) ^ 0x5717A2C3u;
    }

private:
    RandomGenerator& m_Own;
    RandomGenerator m_Saved;
};

constexpr float kStarSize = 170.f;
constexpr float kBoardStarSize = 100.f;
// The board's height with the shipped row spacing: its rows, the milestone badge.
constexpr float kDefaultBoardHeight = 120.f * LeaderBoard::kVisibleRows + 130.f;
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

// The level's three star marks on a shallow arc, the middle one highest.
void StarArc(Transform* parent, const char* name, float size, Image* (&marks)[3]) {
    constexpr float radius = 500.f;
    RectTransform* holder = UIBuilder::Element(parent, name, {3.f * size + 200.f, size + 60.f});
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {3.f * size + 200.f, size + 60.f}});
    // The arc's centre lies far below the marks: 60 degrees of arc from 60.
    RectTransform* arc = UIBuilder::Element(holder->transform(), "Arc", {0.f, 0.f});
    arc->transform()->SetLocalPosition({0.f, -radius * 0.933f, 0.f});
    auto* layout = arc->gameObject()->AddComponent<CircularLayout>();
    layout->m_Radius = radius;
    layout->m_Angle = 60.f;
    layout->m_Offset = 60.f;
    const UIBuilder::ImageDef star{.sprite = "star", .style = "StarOff", .size = {size, size}, .raycastTarget = false};
    // Right to left, as the angle grows: the first mark is the left one.
    Image* made[3];
    for (int i = 0; i < 3; ++i) made[i] = UIBuilder::Image(arc->transform(), star, "Star" + std::to_string(3 - i));
    for (int i = 0; i < 3; ++i) marks[i] = made[2 - i];
    layout->Arrange();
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

// Backdrop, Frame [Card [Column [UnlockProgress, Normal [Level, Stars (arc),
// Score, Best [BestScore, NewBest]], Leaderboard [Level, Stars, Scores
// [Score, BestScore], WorldBar, Board], Counter [StarIcon, Stars, Coins],
// NewWorld, Continue, RV, CoinsRV, NoThanks]]], TravellingStar (hidden template).
WinView* WinView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::LevelEnd);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<WinView>();
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    const float gap = ThemeMetrics::Padding("Panel");
    // Clear of the notch, the home bar and a banner along the bottom.
    SafeAreaPanel* frame = UIBuilder::SafeArea(canvas->transform(), {.name = "Frame", .margins = Margins::All(gap)});
    view->m_Frame = frame;
    // An opaque card round the content: the level's gates never show through the texts.
    MarginContainer* card = UIBuilder::Margin(frame->transform(), {.name = "Card", .margins = Margins::All(gap),
                                                                   .vertical = SizeFlags::ShrinkCenter});
    card->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(card, "Panel");
    view->m_Card = card;
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = gap, .alignment = BoxAlignment::Center});

    // The skin-unlock gauge's place, filled by the shop; off until it is.
    BoxContainer* unlock = UIBuilder::VBox(column->transform(), {.name = "UnlockProgress", .alignment = BoxAlignment::Center});
    view->m_UnlockProgressHolder = unlock->transform();
    view->m_UnlockProgress = SkinUnlockProgress::Create(unlock->transform());
    view->m_UnlockPopUp = canvas->gameObject()->AddComponent<SkinUnlockPopUp>();
    unlock->gameObject()->SetActive(false);

    // The normal layout: the level's texts and large star marks.
    BoxContainer* normal = UIBuilder::VBox(column->transform(), {.name = "Normal", .separation = ThemeMetrics::Separation("Panel"),
                                                                 .alignment = BoxAlignment::Center});
    view->m_TextLevel = Line(normal->transform(), "Level", "TitleWin", 900.f, 200.f);
    StarArc(normal->transform(), "Stars", kStarSize, view->m_Stars);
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
    view->m_TextLevelLeaderBoard = Line(board->transform(), "Level", "TitleWin", 700.f, 130.f);
    StarRow(board->transform(), "Stars", kBoardStarSize, view->m_StarsLeaderboard);
    BoxContainer* scores = UIBuilder::HBox(board->transform(), {.name = "Scores", .separation = gap, .horizontal = SizeFlags::ShrinkCenter});
    view->m_TextScoreLeaderboard = Line(scores->transform(), "Score", "Counter", 440.f, 110.f);
    view->m_TextBestScoreLeaderBoard = Line(scores->transform(), "BestScore", "Body", 440.f, 90.f);
    // The levels of the world (one cohort only), above the board: the column
    // makes room for it, so the board keeps its place in its holder.
    view->m_ProgressBar = ProgressBar::Create(board->transform(), "WorldBar");
    UIBuilder::SetLayout(view->m_ProgressBar->gameObject()->GetComponent<RectTransform>(),
                         {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 54.f}});
    view->m_ProgressBar->gameObject()->SetActive(false);
    // The board's own size once built (its row spacing is data).
    const Vector2 boardSize{LeaderBoard::kWindowWidth, kDefaultBoardHeight};
    RectTransform* holder = UIBuilder::Element(board->transform(), "Board", boardSize);
    UIBuilder::SetLayout(holder, {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = boardSize});
    view->m_LeaderboardHolder = holder->transform();

    view->m_MenuNormalElements = {normal->gameObject()};
    view->m_MenuLeaderboardElements = {board->gameObject()};

    // The star counter, where the stars fly, and the coin text beside it.
    BoxContainer* counter = UIBuilder::HBox(column->transform(), {.name = "Counter", .separation = ThemeMetrics::Separation("Panel"),
                                                                  .horizontal = SizeFlags::ShrinkCenter});
    UIBuilder::Image(counter, {.name = "StarIcon", .sprite = "star", .style = "StarOn", .size = {100.f, 100.f}, .raycastTarget = false});
    view->m_TextStars = Line(counter->transform(), "Stars", "Counter", 200.f, 110.f);
    view->m_TextCoins = Line(counter->transform(), "Coins", "Counter", 260.f, 110.f);
    view->m_TextCoins->gameObject()->SetActive(false);

    Text* world = Line(column->transform(), "NewWorld", "Badge", 420.f, 90.f);
    world->text = Localization::GetTranslation("Win.NewWorld");
    view->m_NewWorldObject = world->gameObject();
    view->m_NewWorldObject->SetActive(false);

    auto button = [&](const char* name, const std::string& label, const char* style, const char* icon, Vector2 size) {
        ::Button* b = UIBuilder::Button(column, {.name = name, .label = label, .style = style, .size = size, .icon = icon});
        UIBuilder::SetLayout(b->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = size});
        b->gameObject()->SetActive(false);
        return b;
    };
    ::Button* ok = button("Continue", Localization::GetTranslation("End.NextLevel"), "ButtonPrimary", "", {640.f, 170.f});
    ok->onClick.Add(view, [view] { view->OkClicked(); });
    view->m_ButtonContinue = ok->gameObject();
    ::Button* rv = button("RV", Localization::GetTranslation("Win.TripleStars"), "ButtonPrimary", "icon_video", {720.f, 170.f});
    rv->onClick.Add(view, [view] { view->RVClicked(); });
    view->m_ButtonRV = rv->gameObject();
    ::Button* coins = button("CoinsRV", Localization::GetTranslation("Win.TripleCoins"), "ButtonPrimary", "icon_video", {720.f, 170.f});
    coins->onClick.Add(view, [view] { view->RVClicked(); });
    view->m_ButtonCoinsRV = coins->gameObject();
    ::Button* no = button("NoThanks", Localization::GetTranslation("Win.NoThanks"), "ButtonSecondary", "", {480.f, 120.f});
    no->onClick.Add(view, [view] { view->OkClicked(); });
    view->m_ButtonNoThanks = no->gameObject();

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
    m_Draws.Seed(ScreenDraws::SeedFromGame());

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
        ShowProgressBar();
    } else if (m_ProgressBar) {
        m_ProgressBar->gameObject()->SetActive(false);
    }
    View<WinView>::Show();
    gameObject()->SetActive(true);

    if (m_TextLevel) m_TextLevel->text = Localization::GetTranslation("Generic.Level") + " " + std::to_string(Progression::Level());
    if (m_ButtonContinue) m_ButtonContinue->SetActive(false);
    for (GameObject* b : {m_ButtonNoThanks, m_ButtonRV, m_ButtonCoinsRV})
        if (b) b->SetActive(false);
    if (m_AffichageBestScore) m_AffichageBestScore->SetActive(false);
    if (CurrencyBonusLevelManager* bonus = CurrencyBonusLevelManager::Instance()) isBonusLevel = bonus->IsActive();
    UpdateAffichageScore(m_Result.score);
    if (m_TextBestScore) m_TextBestScore->text = Localization::GetTranslation("Win.BestScore", m_Result.bestScore);
    m_NbrStarsCollectedBeforeLevel = m_GameManager ? m_GameManager->m_NbrStarsCollectedBeforeLevel : 0;
    UpdateAffichageNbrStars(m_NbrStarsCollectedBeforeLevel);
    if (m_UsesLeaderboard && m_GameManager) {
        ScreenDraws draws(m_Draws);
        board->ShowLeaderBoard(m_LeaderboardHolder, m_GameManager->m_ScoreCumulatedBefore, m_GameManager->m_ScoreCumulatedAfter,
                               m_TextScore ? m_TextScore->transform() : nullptr);
        if (LeaderBoard* widget = board->m_LeaderBoard; widget && widget->m_LeaderboardObject && m_LeaderboardHolder)
            if (auto* rect = widget->m_LeaderboardObject->GetComponent<RectTransform>())
                UIBuilder::SetLayout(m_LeaderboardHolder->gameObject()->GetComponent<RectTransform>(),
                                     {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                      .minimumSize = rect->rect().size()});
    }
    StartCoroutine(CompletedStarsSequence());
    // Advanced as soon as the screen shows: quitting here keeps the progress.
    if (general) general->LevelUp();
}

void WinView::Update() {
    View<WinView>::Update();
    FitCard();
}

void WinView::FitCard() {
    if (!m_Frame || !m_Card) return;
    RectTransform* frame = m_Frame->rectTransform();
    RectTransform* card = m_Card->rectTransform();
    const Margins m = m_Frame->AppliedMargins();
    const float roomH = frame->rect().height - m.top - m.bottom;
    const float roomW = frame->rect().width - m.left - m.right;
    const Rect own = card->rect();
    if (roomH <= 0.f || roomW <= 0.f || own.height <= 0.f || own.width <= 0.f) return;
    const float fit = std::min({1.f, roomH / own.height, roomW / own.width});
    Transform* t = card->transform();
    if (std::abs(t->localScale().x - fit) > 1e-4f) t->SetLocalScale({fit, fit, 1.f});
}

void WinView::ShowProgressBar() {
    if (!m_ProgressBar) return;
    const bool shown = Tavlor::GetPlayerCohort() == Cohort::AB_BonusLevelProgress;
    m_ProgressBar->gameObject()->SetActive(shown);
    if (!shown) return;
    // Every fifth level is a bonus level: the bar shows where this one stands.
    m_ProgressBar->Clear();
    for (int i = 0; i <= 4; ++i) m_ProgressBar->AddItemToBar(i == 4, i);
    m_ProgressBar->Refresh((Progression::Level() - 1) % 5);
}

int WinView::StarsOwnedNow() const {
    if (!m_GameManager) return m_NbrStarsCollectedBeforeLevel + std::max(0, m_Result.stars);
    return m_NbrStarsCollectedBeforeLevel + m_GameManager->m_NbrStarsCollected + m_GameManager->m_extraStarsCollected;
}

Vector3 WinView::CounterPosition() const { return m_TextStars ? m_TextStars->transform()->position() : Vector3::zero(); }

Routine WinView::CompletedStarsSequence() {
    co_await WaitForSeconds(kFirstWait);
    const Vector3 counter = CounterPosition();
    const int collected = std::max(0, m_GameManager ? m_GameManager->m_NbrStarsCollected : m_Result.stars);
    for (int i = 0; i < collected; ++i) {
        if (Image* mark = i < 3 ? m_Stars[i] : nullptr) {
            mark->sprite = m_SpriteStarCompleted;
            UIBuilder::SetStyle(mark, "StarOn");
            Pop(mark->transform());
            AnimateStarTravel(mark->transform()->position(), counter, kFlightTime, {-100.f, 100.f, 0.f},
                              m_NbrStarsCollectedBeforeLevel + i + 1, 0.f, false, false);
        }
        HapticManager::ImpactLight();
        co_await WaitForSeconds(kStarGap);
    }
    // The level's extra stars (a wall's prize) fly from the middle mark, so the
    // counter ends on the stars owned.
    const int extra = m_GameManager ? std::max(0, m_GameManager->m_extraStarsCollected) : 0;
    for (int j = 0; j < extra; ++j) {
        const Vector3 from = m_Stars[1] ? m_Stars[1]->transform()->position() : counter;
        AnimateStarTravel(from, counter, kFlightTime, {-100.f, 100.f, 0.f}, m_NbrStarsCollectedBeforeLevel + collected + j + 1, 0.f,
                          false, false);
        HapticManager::ImpactLight();
        co_await WaitForSeconds(kStarGap);
    }
    co_await PitStopStars();
    if (m_UsesLeaderboard) {
        LeaderboardManager* board = LeaderboardManager::Instance();
        float climb = 0.f;
        if (board) {
            ScreenDraws draws(m_Draws);
            climb = board->AnimReceptionPoints();
        }
        co_await WaitForSeconds(climb + kAfterClimb);
    } else if (m_Result.isBestScore && m_AffichageBestScore) {
        m_AffichageBestScore->SetActive(true);
        Pop(m_AffichageBestScore->transform());
        co_await WaitForSeconds(kStarGap);
    }
    co_await ShowPrompts();
    if (!OfferRewardedVideo()) ActivateContinue();
}

Routine WinView::ShowPrompts() {
    // One card screen at a time: the skin prompt closes before the gift opens,
    // and the gift before the video offer.
    auto popupsClosed = [] {
        PopupService* popups = PopupService::Instance();
        return !popups || (!popups->IsOpen() && popups->waiting() == 0);
    };
    // A hook opens its popup before it returns (or awaits its own end), so
    // with none asked for the sequence goes on in the same frame.
    co_await ShowSkinPrompt();
    if (!popupsClosed()) co_await WaitUntil(popupsClosed);
    co_await ShowFreeGift();
    if (!popupsClosed()) co_await WaitUntil(popupsClosed);
}

bool WinView::OfferRewardedVideo() {
    if (!Tavlor::IsRewardedVideoAvailable()) return false;
    m_Offering = true;
    EnableRVButton(true);
    StartCoroutine(NoThanksAfterDelay());
    return true;
}

Routine WinView::NoThanksAfterDelay() {
    co_await WaitForSeconds(kNoThanksDelay);
    // A video asked for takes the no-thanks button's place for good.
    if (!m_RVIsFired && m_ButtonNoThanks) m_ButtonNoThanks->SetActive(true);
}

void WinView::EnableRVButton(bool isEnabled) {
    if (m_ButtonCoinsRV) m_ButtonCoinsRV->SetActive(isBonusLevel && isEnabled);
    if (m_ButtonRV) m_ButtonRV->SetActive(!isBonusLevel && isEnabled);
}

void WinView::RVClicked() {
    if (m_RVIsFired || !m_Offering || m_Left) return;
    m_RVIsFired = true;
    if (m_ButtonNoThanks) m_ButtonNoThanks->SetActive(false);
    EnableRVButton(false);
    // A video gone since the offer would never call back: the screen must
    // not be left without a way on.
    if (!Tavlor::IsRewardedVideoAvailable()) {
        ActivateContinue();
        return;
    }
    // The advert closes later: a screen gone by then (the player left) is not called.
    Ref<WinView> self = this;
    Tavlor::ShowRewardedVideo(
        [self](bool isCompleted) {
            if (WinView* view = self.get()) view->OnVideoClosed(isCompleted);
        },
        nullptr);
}

void WinView::OnVideoClosed(bool isCompleted) {
    if (m_Left || !m_Shown) return;
    if (!isCompleted) {
        ActivateContinue();
        return;
    }
    if (isBonusLevel) {
        // The level's coins were banked as they fell: twice as many again makes three times.
        const int coins = m_GameManager ? m_GameManager->m_NbrCoinsCollected : m_Result.coins;
        if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCoins(2 * coins);
        ActivateContinue();
        return;
    }
    const int before = StarsOwnedNow();
    const int gained = before - m_NbrStarsCollectedBeforeLevel;
    ShowGradualUnlock(before, m_NbrStarsCollectedBeforeLevel + 3 * gained);
    if (m_GameManager) m_GameManager->MultiplyStarsWithRV();
    StartCoroutine(MultipliedStarsSequence(2 * gained));
}

Routine WinView::MultipliedStarsSequence(int gain) {
    co_await WaitForSeconds(kMultipliedFirstWait);
    const Vector3 counter = CounterPosition();
    const Vector3 button = m_ButtonRV ? m_ButtonRV->transform()->position() : counter;
    // The video leaves the level's counts as they were: the flights count on from them.
    const int start = StarsOwnedNow();
    for (int i = 0; i < gain; ++i) {
        Vector3 from = button;
        Vector3 curve;
        {
            ScreenDraws draws(m_Draws);
            from.x += static_cast<float>(Random::Range(-100, 100));
            from.y += static_cast<float>(Random::Range(-100, 100));
            curve = {static_cast<float>(Random::Range(-400, 400)), static_cast<float>(Random::Range(-400, 400)), 0.f};
        }
        AnimateStarTravel(from, counter, kMultipliedFlightTime, curve, start + i + 1, kMultipliedDelay, true, true);
        HapticManager::Soft();
        if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
        co_await WaitForSeconds(kMultipliedGap);
    }
    co_await WaitForSeconds(kMultipliedEndWait);
    ActivateContinue();
}

void WinView::ActivateContinue() {
    m_Offering = false;
    if (m_ButtonNoThanks) m_ButtonNoThanks->SetActive(false);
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

void WinView::UpdateAffichageCoin() {
    MoneyManager* money = MoneyManager::Instance();
    MoneyBefore = money ? static_cast<float>(money->Money()) : 0.f;
    if (!m_TextCoins) return;
    m_TextCoins->text = std::to_string(static_cast<int>(MoneyBefore)) + MoneyManager::GetMoneySymbol();
    m_TextCoins->gameObject()->SetActive(true);
}

void WinView::NewWorld() { StartCoroutine(NewWorldBadge()); }

Routine WinView::NewWorldBadge() {
    co_await WaitForSeconds(Time::timeScale());
    if (!m_NewWorldObject) co_return;
    m_NewWorldObject->SetActive(true);
    Transform* t = m_NewWorldObject->transform();
    const Vector3 present = t->localScale();
    t->SetLocalScale(Vector3::zero());
    Tween::Scale(t, present, 0.3f).SetEase(Ease::Linear).SetLink(this);
}

void WinView::Hide() {
    m_Visible = false;
    if (!m_Group) return;
    m_Group->alpha = 0.f;
    m_Group->interactable = false;
    m_Group->blocksRaycasts = false;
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
    if (hasSound) {
        if (SoundManager* sound = SoundManager::Instance()) sound->playStepPassed();
        HapticManager::Soft();
    }
    UpdateAffichageNbrStars(nbrStarToShow);
}

void WinView::OkClicked() {
    const bool noThanksUp = m_ButtonNoThanks && m_ButtonNoThanks->activeInHierarchy();
    if (m_Left || (!m_SequenceDone && !noThanksUp)) return;
    m_Left = true;
    if (MenuManager* menu = MenuManager::Instance()) menu->AskCloseWinView();
}

// --- Hooks the features fill ---------------------------------------------

// ShowSkinUnlockGauge and ShowGradualUnlock: at the end, with the shop's gauge.

Routine WinView::PitStopStars() {
    // The pit-stop bar's stars: AddStar(3) at once, then three flights 0.5 s
    // apart from the bar star's socket, each adding one to GameManager's
    // m_NbrStarsCollected and showing StarsOwnedNow() on the counter.
    PitstopBarStarView* bar = PitstopBarStarView::Instance();
    if (!bar || !bar->IsStarCollected()) co_return;
    if (StarManager* stars = StarManager::Instance()) stars->AddStar(3);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await WaitForSeconds(0.5f);
        if (m_GameManager) m_GameManager->m_NbrStarsCollected += 1;
        AnimateStarTravel(bar->GetSocketPosition(), CounterPosition(), kFlightTime, {-100.f, 100.f, 0.f}, StarsOwnedNow(), 0.f,
                          false, false);
    }
    bar->Disable();
}

Routine WinView::ShowSkinPrompt() {
    // The skin unlocked during the level, offered now; the gift waits for it to close.
    if (!FeatureManager::IsOn(&FeatureConfiguration::SkinUnlockedPrompt)) co_return;
    SkinUnlockedManager* prompt = SkinUnlockedManager::Instance();
    if (!prompt) co_return;
    // After any popup already up (the gauge's skin popup): one card screen at a time.
    auto popupsClosed = [] {
        PopupService* popups = PopupService::Instance();
        return !popups || (!popups->IsOpen() && popups->waiting() == 0);
    };
    if (!popupsClosed()) co_await WaitUntil(popupsClosed);
    prompt = SkinUnlockedManager::Instance();
    if (!prompt) co_return;
    prompt->TryShowPrompt();
    co_await WaitWhile([] {
        SkinUnlockedManager* shown = SkinUnlockedManager::Instance();
        return shown && shown->IsShowing();
    });
}

Routine WinView::ShowFreeGift() {
    // The free gift after a gift level, through the popup queue.
    if (FreeGiftManager* gift = FreeGiftManager::Instance()) gift->TryShow(m_Result.level);
    co_return;
}

namespace {
// A won level of a player some way into the game: the level played from the
// start screen and ended at once with two stars, run until the win screen
// is up and then `frames` frames further.
bool WinForGallery(std::string& error, int frames) {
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
    Engine::RunHeadless(frames);
    return true;
}
}  // namespace

void WinView::RegisterGallery() {
    // Half a second into the leaderboard's climb.
    GalleryRegistry::Register("WinView", {{"", [](std::string& error) { return WinForGallery(error, 110); }}});
    // The layout without a leaderboard (its cohort), with the video offer and
    // its no-thanks button up (test adverts for the staging only).
    GalleryRegistry::Register("WinViewVideo", {{"", [](std::string& error) {
        const PublisherSettings settings = Tavlor::Settings();
        const std::string cohort = Tavlor::GetPlayerCohort();
        PublisherSettings testAds = settings;
        testAds.TestAds = true;
        Tavlor::SetSettings(testAds);
        Tavlor::SetPlayerCohort(Cohort::AB_PreviousVersion_1_6);
        const bool staged = WinForGallery(error, 1);
        WinView* view = WinView::Instance();
        if (staged && view) {
            const float until = Time::unscaledTime() + 10.f;
            while (!(view->m_ButtonNoThanks && view->m_ButtonNoThanks->activeInHierarchy()) && Time::unscaledTime() < until)
                Engine::RunHeadless(1);
        }
        Tavlor::SetPlayerCohort(cohort);
        Tavlor::SetSettings(settings);
        if (!staged) return false;
        if (!view || !view->m_ButtonNoThanks->activeInHierarchy()) {
            error = "the video offer did not come";
            return false;
        }
        return true;
    }}});
}

// ---- the skin-unlock gauge

void WinView::ShowSkinUnlockGauge() {
    ShopManager* shop = ShopManager::Instance();
    GameManager* game = GameManager::Instance();
    const bool show = game && game->ShopActivated() && shop && shop->ItemsAvailable() &&
                      RemoteConfigLoader::DrawerShopConfig.ShowProgression;
    // The gauge's place stays off unless the shop is on, has skins left and shows progression.
    if (m_UnlockProgressHolder) m_UnlockProgressHolder->gameObject()->SetActive(show);
    if (show) {
        const int before = game->m_NbrStarsCollectedBeforeLevel;
        ShowGradualUnlock(before, before + game->m_NbrStarsCollected);
    }
}

void WinView::ShowGradualUnlock(int startStars, int endStars) {
    ShopManager* shop = ShopManager::Instance();
    // A gauge switched off (no shop, no skins left, no progression shown) stays off, with no popup.
    if (!shop || !m_UnlockProgress || !m_UnlockProgressHolder || !m_UnlockProgressHolder->gameObject()->activeSelf()) return;
    const SkinUnlockProgress::Target target = SkinUnlockProgress::TargetFor(*shop, startStars, endStars);
    // Only skins kept for an offer, or priced in coins, are left: no gauge.
    if (!target.item) {
        if (m_UnlockProgressHolder) m_UnlockProgressHolder->gameObject()->SetActive(false);
        return;
    }
    const Item* next = target.item;
    m_UnlockProgress->ShowAnimation(target.from, target.to, next, [this, next] {
        if (m_UnlockPopUp) m_UnlockPopUp->Show(next);
    });
}
