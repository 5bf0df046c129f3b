/*
 * Builds the in-game HUD in code and keeps it in step with the run. Awake subscribes to the game,
 * step and level events, which reset the counters, fill the step bar and refresh the coins. The
 * score takes another path: LateUpdate compares the game's static score with the one last shown
 * and redraws on a difference, which also moves the gauge and lights the stars. Show and Hide
 * change visibility through the canvas group. The closing functions play the level headlessly to
 * bring up the gallery states.
 */
#include "game/ui/InGameView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Cohort.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/LevelBanner.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressBarItem.h"
#include "game/ui/StartScreen.h"

namespace {
// Both side slots take this width, so the expanding middle between them stays centred on the bar.
constexpr float kCorner = 220.f;  // the top bar's side slots: the replay button, the coin counter
constexpr float kBarHeight = 116.f;
constexpr float kButtonHeight = 100.f;
constexpr float kGaugeHeight = 46.f;
// Also the height of the goal row; half of it, 43, is the track's right margin.
constexpr float kStarMark = 86.f;
// How long the bonus banner stays up before it goes.
constexpr float kBannerHold = 1.5f;
}  // namespace

// SafeArea [Column [TopBar [Left [Replay], Middle [Level, Steps [ProgressBar]], CurrencyView],
//                   Goal [Score, Track [Gauge [Back, Fill, Star1..3]]], Mult, LevelBanner, Spacer, SpeedUp]],
// and the praise and "+" labels over the middle. Kept to the top eighth of the screen, clear of the held cup.
InGameView* InGameView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Hud);
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Starts invisible; Show raises the alpha.
    group->alpha = 0.f;
    auto* view = canvas->gameObject()->AddComponent<InGameView>();
    view->m_Group = group;

    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {.left = 30.f, .top = 24.f, .right = 30.f, .bottom = 30.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .separation = 10.f});

    BoxContainer* top = UIBuilder::HBox(column->transform(), {.name = "TopBar", .separation = 12.f, .vertical = SizeFlags::ShrinkBegin,
                                                              .minimumSize = {0.f, kBarHeight}});
    BoxContainer* left = UIBuilder::HBox(top->transform(), {.name = "Left", .vertical = SizeFlags::ShrinkCenter, .minimumSize = {kCorner, kBarHeight}});
    ::Button* replay = UIBuilder::Button(left, {.name = "Replay", .label = Localization::GetTranslation("HUD.Replay"),
                                                .style = "ButtonSecondary", .size = {kCorner, kButtonHeight}});
    UIBuilder::SetLayout(replay->rectTransform(), {.horizontal = SizeFlags::ShrinkBegin, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = {kCorner, kButtonHeight}});
    replay->onClick.Add(view, [view] { view->ReplayClicked(); });
    view->m_ButtonReplay = replay->gameObject();
    BoxContainer* middle = UIBuilder::VBox(top->transform(), {.name = "Middle", .alignment = BoxAlignment::Center,
                                                              .horizontal = SizeFlags::Fill | SizeFlags::Expand});
    view->m_TextLevel1 = UIBuilder::Text(middle, {.name = "Level", .style = "Counter", .size = {400.f, 62.f}, .autoSize = true});
    UIBuilder::SetLayout(view->m_TextLevel1->rectTransform(), {.minimumSize = {0.f, 62.f}});
    MarginContainer* steps = UIBuilder::Margin(middle->transform(), {.name = "Steps", .margins = {.left = 24.f, .right = 24.f},
                                                                     .vertical = SizeFlags::ShrinkCenter});
    view->m_ProgressBar = ProgressBar::Create(steps->transform(), "ProgressBar");
    view->m_CurrencyView = CurrencyView::Create(top->transform());
    // Matches the left slot's width, which keeps the level text and step bar centred.
    view->m_CurrencyView->gameObject()->GetComponent<RectTransform>()->SetCustomMinimumSize({kCorner, kButtonHeight});
    // The money count has no place of its own while the visible counter is
    // the coin features' (two numbers in one corner would read as one): it is
    // kept, hidden, for what shows money later.
    view->m_TextCoins = UIBuilder::Text(view->m_CurrencyView, {.name = "Money", .style = "Counter", .autoSize = true, .stretch = true});
    view->m_TextCoins->gameObject()->SetActive(false);

    BoxContainer* goal = UIBuilder::HBox(column->transform(), {.name = "Goal", .separation = 8.f, .vertical = SizeFlags::ShrinkBegin,
                                                               .minimumSize = {0.f, kStarMark}});
    view->m_TextScore = UIBuilder::Text(goal, {.name = "Score", .text = "0", .style = "Counter", .size = {kCorner, kStarMark}, .autoSize = true});
    UIBuilder::SetLayout(view->m_TextScore->rectTransform(), {.vertical = SizeFlags::ShrinkCenter, .minimumSize = {kCorner - 40.f, kStarMark}});
    // The gauge leaves half a star mark free at its right end, so the last mark is not cut.
    MarginContainer* track = UIBuilder::Margin(goal->transform(), {.name = "Track", .margins = {.left = 10.f, .right = kStarMark * 0.5f},
                                                                   .horizontal = SizeFlags::Fill | SizeFlags::Expand,
                                                                   .vertical = SizeFlags::ShrinkCenter, .minimumSize = {0.f, kStarMark}});
    RectTransform* gauge = UIBuilder::Element(track->transform(), "Gauge", {600.f, kGaugeHeight});
    UIBuilder::SetLayout(gauge, {.vertical = SizeFlags::ShrinkCenter, .minimumSize = {0.f, kGaugeHeight}});
    UIBuilder::Image(gauge, {.name = "Back", .style = "GaugeBack", .raycastTarget = false, .stretch = true});
    view->m_JaugeRemplissage = UIBuilder::Image(gauge, {.name = "Fill", .style = "GaugeFill", .fillMethod = FillMethod::Horizontal,
                                                        .fillAmount = 0.f, .raycastTarget = false, .stretch = true});
    for (int i = 0; i < 3; ++i) {
        // The marks get only a size here. Show places them through PlaceStarMarks, which reads the
        // goals at that moment.
        Image* star = UIBuilder::Image(gauge, {.name = "Star" + std::to_string(i + 1), .sprite = "icon_star_empty", .style = "StarOff",
                                               .size = {kStarMark, kStarMark}, .raycastTarget = false});
        view->m_ImageStar[i] = star;
    }

    view->m_TextMult = UIBuilder::Text(column, {.name = "Mult", .style = "Counter", .size = {300.f, 90.f}, .autoSize = true});
    UIBuilder::SetLayout(view->m_TextMult->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {300.f, 90.f}});
    view->m_TextMult->gameObject()->SetActive(false);

    view->m_LevelBanner = LevelBanner::Create(column->transform());
    UIBuilder::Spacer(column->transform());
    // An empty holder that keeps the button's place in the column. FSSpeedUp::Attach fills it and
    // switches it on and off as a whole.
    RectTransform* speedUp = UIBuilder::Element(column->transform(), "SpeedUp", {300.f, 150.f});
    UIBuilder::SetLayout(speedUp, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {300.f, 150.f}});
    speedUp->gameObject()->SetActive(false);
    view->FsSpeedUpButton = speedUp->gameObject();

    // Praise and score gain, over the middle of the screen.
    view->m_CongratsText = UIBuilder::Text(canvas, {.name = "Congrats", .style = "TitleWin", .size = {900.f, 200.f}, .autoSize = true,
                                                    .position = {0.f, 200.f}});
    view->m_CongratsObject = view->m_CongratsText->gameObject();
    view->m_CongratsObject->SetActive(false);
    view->m_TextAddscore = UIBuilder::Text(canvas, {.name = "AddScore", .style = "Counter", .size = {500.f, 120.f}, .autoSize = true});
    view->m_TextAddscore->gameObject()->SetActive(false);
    // ShowCongrats picks from this list by index, so the order matters: entry 2 is for a high
    // result, entry 3 for a full one.
    view->m_CongratsList = {Localization::GetTranslation("HUD.Praise.Nice"), Localization::GetTranslation("HUD.Praise.Good"),
                            Localization::GetTranslation("HUD.Praise.Great"), Localization::GetTranslation("HUD.Praise.Perfect")};
    return view;
}

// Each manager is looked up once, here, and one that does not exist yet gets no subscription. The
// managers therefore have to be in the scene before this runs for the HUD to follow them.
void InGameView::Awake() {
    if (!m_Group) m_Group = gameObject()->GetComponent<CanvasGroup>();
    m_GameManager = GameManager::Instance();
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameStart.Add(this, &InGameView::OnGameStart);
        general->OnGameWin.Add(this, &InGameView::OnGameWin);
        general->OnEnterMenu.Add(this, &InGameView::OnEnterMenu);
    }
    if (m_GameManager) {
        m_GameManager->OnNextStep.Add(this, &InGameView::OnNextStep);
        m_GameManager->OnFeverOff.Add(this, &InGameView::OnFeverOff);
    }
    if (LevelManager* level = LevelManager::Instance())
        level->OnLevelCreated.Add(this, [this](const LevelInfo& info) { OnLevelCreated(info); });
}

void InGameView::LateUpdate() {
    // Nothing is followed until OnGameStart, so the 0 written by Show stays on screen until then.
    // Afterwards several changes within one frame cost a single redraw, with the latest total.
    if (m_Following && GameManager::Score != m_ShownScore) UpdateAffichageScore(GameManager::Score);
}

void InGameView::OnGameStart() {
    if (m_ButtonReplay) m_ButtonReplay->SetActive(true);
    // The star count goes back to 0 so that UpdateAffichageScore tests the goals from the first
    // one again in the new run.
    m_NbrStarCompleted = 0;
    m_ShownScore = 0;
    m_Following = true;
}

void InGameView::OnFeverOff() { HideScoreMult(); }

void InGameView::OnEnterMenu() {
    // The coin counter shows only with a coin feature: without one coins never change.
    if (m_CurrencyView) {
        if (CurrencyManager::IsEnabled()) m_CurrencyView->Show();
        else m_CurrencyView->Hide();
    }
    // The money text is kept up to date even though its object is hidden.
    if (MoneyManager* money = MoneyManager::Instance()) UpdateAffichageCoin(money->Money());
}

void InGameView::OnLevelCreated(const LevelInfo& info) {
    if (!m_ProgressBar) return;
    // The old items go before the new level's are made, so the bar holds one item per step of this
    // level alone.
    m_ProgressBar->Clear();
    m_ProgressBar->Init(info.NumberOfStep);
}

// Step k begins: the steps before it are done (the one just poured fills),
// and step k's item waits for its pour.
void InGameView::OnNextStep() {
    if (!m_ProgressBar || !m_GameManager) return;
    // Steps count from 0. At step 0 no step is done, hence the -1, and the first item is set to
    // waiting by hand; at step 2 the call is Refresh(1), the index of the last finished step.
    const int step = m_GameManager->m_CurrentStep;
    if (step <= 0) {
        m_ProgressBar->Refresh(-1);
        if (!m_ProgressBar->m_Items.empty()) m_ProgressBar->m_Items.front()->SetItemTo(ItemState::WaitingToFill, nullptr);
    } else {
        m_ProgressBar->Refresh(step - 1);
    }
}

void InGameView::OnGameWin() {
    // No further step begins after the last one, so the win itself completes the bar: with 4 items
    // it passes 3. The size is cast to int before the subtraction, so an empty bar gives -1 and
    // not a huge unsigned number.
    if (m_ProgressBar) m_ProgressBar->Refresh(static_cast<int>(m_ProgressBar->m_Items.size()) - 1);
}

void InGameView::Show() {
    // A level opens with the speed-up holder hidden, and the replay button below stays hidden
    // until OnGameStart.
    if (FsSpeedUpButton) FsSpeedUpButton->SetActive(false);
    if (m_Group) m_Group->alpha = 1.f;
    PlaceStarMarks();
    // Puts the text at 0 and sends the gauge towards empty; the goals must be set by now, as the
    // star test in there reads them.
    UpdateAffichageScore(0);
    UpdateAffichageLevel(Progression::Level());
    if (m_ButtonReplay) m_ButtonReplay->SetActive(false);
}

void InGameView::Hide() {
    // Only the alpha changes. The object stays active, so the event handlers and LateUpdate go on
    // working while the HUD is invisible.
    if (m_Group) m_Group->alpha = 0.f;
}

// Visibility is read back from the alpha, so there is no separate flag to keep in step with Show
// and Hide.
bool InGameView::IsShown() const { return m_Group && m_Group->alpha > 0.f; }

// Each mark stands at its goal's share of the third goal along the gauge.
void InGameView::PlaceStarMarks() {
    const GameManager* game = m_GameManager ? m_GameManager : GameManager::Instance();
    // Without a game manager the goals 1, 2 and 3 stand in, which spaces the marks evenly.
    const int goals[3] = {game ? game->m_GoalStar1 : 1, game ? game->m_GoalStar2 : 2, game ? game->m_GoalStar3 : 3};
    for (int i = 0; i < 3; ++i) {
        if (!m_ImageStar[i]) continue;
        // Goals of 10, 20 and 40 put the marks at 0.25, 0.5 and 1. The casts avoid integer
        // division, which would give 0 for the first two. A third goal of 0 would divide by zero,
        // so the marks then stand at one, two and three thirds.
        const float share = goals[2] > 0 ? std::clamp(static_cast<float>(goals[i]) / static_cast<float>(goals[2]), 0.f, 1.f)
                                         : static_cast<float>(i + 1) / 3.f;
        m_ImageStar[i]->rectTransform()->Place({share, 0.5f}, {0.f, 0.f}, {kStarMark, kStarMark});
    }
}

void InGameView::UpdateAffichageScore(int value) {
    // Recorded first, even when the text or the manager is missing, or LateUpdate would call again
    // every frame.
    m_ShownScore = value;
    if (m_TextScore) {
        m_TextScore->text = std::to_string(value);
        Transform* t = m_TextScore->transform();
        // The running pop is brought to its end before the scale is read. Read halfway, at 1.1 for
        // example, that size would become the new resting scale and the text would grow with each
        // quick change.
        Tweens::Kill(t, true);
        const Vector3 present = t->localScale();
        t->SetLocalScale(Vector3::one() * 1.25f);
        Tween::Scale(t, present, 0.2f).SetEase(Ease::Linear);
    }
    const GameManager* game = m_GameManager ? m_GameManager : GameManager::Instance();
    if (!game) return;
    if (Image* gauge = m_JaugeRemplissage) {
        // Stops the fill still under way, so that two tweens do not write the same amount. The new
        // one starts from the level the gauge has reached, without a jump. SetTarget below is what
        // lets this call find it next time.
        Tweens::Kill(gauge);
        // A third goal of 0 leaves the gauge empty.
        const float to = game->m_GoalStar3 > 0 ? static_cast<float>(value) / static_cast<float>(game->m_GoalStar3) : 0.f;
        Tween::To([gauge] { return gauge->fillAmount; }, [gauge](float v) { gauge->fillAmount = v; }, std::clamp(to, 0.f, 1.f), 0.2f)
            .SetEase(Ease::Linear)
            .SetTarget(gauge);
    }
    // Every mark whose goal this value reached lights, one after another.
    const int goals[3] = {game->m_GoalStar1, game->m_GoalStar2, game->m_GoalStar3};
    // One jump in score can light several stars: with goals of 10, 20 and 30, a value of 25 lights
    // the first two. The loop stops at the first goal not reached, so the goals must be in rising
    // order. The count outlives the call, so a star lit in this run is not lit again.
    while (m_NbrStarCompleted < 3 && value >= goals[m_NbrStarCompleted]) {
        m_NbrStarCompleted += 1;
        LightStar(m_NbrStarCompleted);
    }
}

// k counts from 1, as the score loop does, and the array from 0; a k outside 1..3 does nothing.
void InGameView::LightStar(int k) {
    Image* star = k >= 1 && k <= 3 ? m_ImageStar[k - 1] : nullptr;
    if (!star) return;
    star->sprite = m_SpriteStarCollected;
    star->themeType = m_ColorStarCollected;
    Transform* t = star->transform();
    // Two yoyo loops of 0.1 s go up to one and a half times the size and back, so the star ends at
    // the scale it had.
    Tween::Scale(t, t->localScale() * 1.5f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

void InGameView::UpdateAffichageCoin(int value) {
    if (!m_TextCoins) return;
    m_TextCoins->text = std::to_string(value) + MoneyManager::GetMoneySymbol();
    Transform* t = m_TextCoins->transform();
    // Finished before the scale is read, for the same reason as in UpdateAffichageScore.
    Tweens::Kill(t, true);
    const Vector3 present = t->localScale();
    t->SetLocalScale(Vector3::one() * 1.25f);
    Tween::Scale(t, present, 0.2f).SetEase(Ease::Linear);
}

void InGameView::UpdateAffichageLevel(int value) {
    if (m_TextLevel1) m_TextLevel1->text = Localization::GetTranslation("HUD.Level", value);
    // True for levels 6, 11, 16 and so on. Level 1 also passes the remainder test, as 0 % 5 is 0,
    // and is ruled out by name.
    if ((value - 1) % 5 == 0 && value != 1 && Tavlor::GetPlayerCohort() == Cohort::AB_BonusLevelProgress && m_LevelBanner) {
        m_LevelBanner->Display(Localization::GetTranslation("HUD.BonusLevel"));
        // The callbacks below run later, when the banner may be gone, so they hold a Ref and test
        // it before each use. The link ties the waiting time to the banner as well.
        Ref<LevelBanner> banner = m_LevelBanner;
        // Held a moment once it is up, so that it can be read.
        m_LevelBanner->Played().Then(this, [banner] {
            if (banner) Tween::Interval(kBannerHold).SetLink(banner.get()).OnComplete([banner] {
                if (banner) banner->Hide();
            });
        });
    }
}

void InGameView::HideScoreMult() {
    if (m_TextMult) m_TextMult->gameObject()->SetActive(false);
}

void InGameView::ReplayClicked() { AskRetryGame(); }
void InGameView::AskRetryGame() { RestartGame(); }
// Replay loads the whole game scene again, so the HUD and the other screens are created afresh
// rather than reset one by one.
void InGameView::RestartGame() { SceneManager::LoadScene(GameScenes::GameScene); }

void InGameView::ShowAddscore(int value) {
    if (!m_TextAddscore) return;
    m_TextAddscore->gameObject()->SetActive(true);
    m_TextAddscore->text = "+" + std::to_string(value) + MoneyManager::GetMoneySymbol();
    Transform* t = m_TextAddscore->transform();
    // The old tween can be dropped where it stands, because scale and position are both set
    // outright below. Setting the position also undoes the rise of an earlier ReleaseAddScore.
    Tweens::Kill(t, false);
    t->SetLocalScale(Vector3::one());
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalScale(Vector3::one() * 1.2f);
    // The label starts at 1.2 and settles to a fixed 1, not to a scale read beforehand, so
    // repeated gains cannot build up.
    Tween::Scale(t, 1.f, 0.1f).SetEase(Ease::Linear);
}

void InGameView::ReleaseAddScore() {
    if (!m_TextAddscore) return;
    Transform* t = m_TextAddscore->transform();
    Tweens::Kill(t, false);
    t->SetLocalScale(Vector3::one());
    t->SetLocalPosition(Vector3::zero());
    // The rise of 100 units and the fade run side by side for the same second.
    Tween::LocalMoveY(t, 100.f, 1.f).SetEase(Ease::Linear);
    Tween::Fade(m_TextAddscore, 0.f, 1.f).SetEase(Ease::Linear);
}

void InGameView::ShowCongrats(float m_Coef) {
    // Below 0.8 there is no praise. From 0.8 up to just under 1 the text is entry 2, growing to
    // 1.25; exactly 1 gives entry 3 and 1.5. The size test guards those fixed indices.
    if (m_Coef < 0.8f || !m_CongratsObject || m_CongratsList.size() < 4) return;
    if (m_CongratsText) m_CongratsText->text = m_Coef == 1.f ? m_CongratsList[3] : m_CongratsList[2];
    Transform* t = m_CongratsObject->transform();
    t->SetLocalScale(Vector3::one());
    m_CongratsObject->SetActive(true);
    Tween::Scale(t, m_Coef == 1.f ? 1.5f : 1.25f, 0.25f).SetEase(Ease::OutBack);
    Ref<GameObject> object = m_CongratsObject;
    // The praise stays for one second, counted from the call and so including the 0.25 s of
    // growing. The Ref is tested because the object may be destroyed meanwhile.
    Tween::Interval(1.f).SetLink(object.get()).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

namespace {
// Starts the level through the play control and lets the first pour begin.
bool StartPlaying(std::string& error) {
    // Waits up to 2 seconds for the play control and passes on the reason in error when it does
    // not become ready.
    if (!UIDriver::WaitUntilReady(StartScreen::kPlayPath, 2.f, &error)) return false;
    UIDriver::Press(StartScreen::kPlayPath);
    // The press is held over some frames, and more follow the release, so the game can handle both
    // before IsPlaying is asked.
    Engine::RunHeadless(20);
    UIDriver::Release();
    Engine::RunHeadless(20);
    if (!GeneralManager::Instance() || !GeneralManager::Instance()->IsPlaying()) {
        error = "the play control did not start the level";
        return false;
    }
    return true;
}

// The final bucket counts `value` balls, as it does when they land in it.
bool ScoreReaches(int value, std::string& error) {
    if (!StartPlaying(error)) return false;
    GameManager* game = GameManager::Instance();
    if (!game) {
        error = "no level controller";
        return false;
    }
    game->FinalCollectBall(nullptr, 0, value, value, true);
    // These frames let LateUpdate notice the new score and give the gauge and star tweens time to
    // move.
    Engine::RunHeadless(30);
    return true;
}

// Looks at the alpha through IsShown, so a HUD that exists but is still hidden counts as a
// failure.
bool HudShown(std::string& error) {
    if (InGameView* hud = InGameView::Instance(); hud && hud->IsShown()) return true;
    error = "the HUD is not shown once the level's goals are set";
    return false;
}
}  // namespace

void InGameView::RegisterGallery() {
    GalleryRegistry::Register("InGameView", {
        {"start", [](std::string& error) { return HudShown(error); }},
        {"one_star", [](std::string& error) {
             GameManager* game = GameManager::Instance();
             // Halfway between the first two goals: 10 and 20 give 15, enough for one star and not
             // for two. Rounding down still reaches the first goal, as 10 and 11 give 10.
             return game && ScoreReaches((game->m_GoalStar1 + game->m_GoalStar2) / 2, error) && HudShown(error);
         }},
        {"three_stars", [](std::string& error) {
             GameManager* game = GameManager::Instance();
             // A score beyond the third goal lights all three marks, while the clamp in
             // UpdateAffichageScore holds the gauge at full.
             return game && ScoreReaches(game->m_GoalStar3 + 12, error) && HudShown(error);
         }},
    });
}
