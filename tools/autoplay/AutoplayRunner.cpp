#include "tools/autoplay/AutoplayRunner.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIDriver.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/FreeGiftScreen.h"
#include "engine/ui/UiTheme.h"
#include "game/gameplay/FeverEndingManager.h"
#include "game/config/UiThemeFile.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/obstacles/ObstacleTemplates.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScenes.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/PickupEventsChooseRewardScreen.h"
#include "game/retention/RestingBonusController.h"
#include "game/retention/RetentionSetup.h"
#include "game/run/GameManager.h"
#include "game/services/QualityScenes.h"
#include "game/shop/ShopSetup.h"
#include "game/ui/BreakableSkinCollectedView.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/LevelEndOverlay.h"
#include "game/ui/WinView.h"
#include "engine/ui/PopupService.h"
#include "game/retention/ChooseRewardView.h"
#include "game/ui/SkinUnlockPopUp.h"
#include "game/ui/SkinUnlockedManager.h"
#include "game/ui/SkinUnlockedScreen.h"
#include "game/ui/LoseView.h"
#include "game/ui/MiddleRectAd.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/StartScreen.h"
#include "tools/autoplay/AutoplayAim.h"

namespace {
// A finger's pace: the drag to the aim takes a quarter of a second.
constexpr int kDragFrames = 15;
// Longest hold on one pour before the finger lets go anyway.
constexpr float kMaxHoldSeconds = 60.f;
// The win screen shows 2 s after the win and offers its continue button once
// its stars have flown and the leaderboard has climbed (at most about 7 s).
constexpr float kWinScreenPatience = 15.f;


// Counts the physical balls that come into play: a ball in the active list
// that was not there the frame before has just been created (or taken anew
// from the pool, which is a new ball on screen as well).
class BallCounter {
public:
    void Reset() {
        m_LastSeen.clear();
        m_Sample = 1;
        m_Count = 0;
    }
    void Sample() {
        // Each ball remembers the sample it was last in the list at: one
        // look-up per ball, and nothing to rebuild or free per frame.
        ++m_Sample;
        if (BallManager* bm = BallManager::Instance())
            for (Ball* b : bm->Balls) {
                uint64_t& last = m_LastSeen[b];
                if (last + 1 != m_Sample) ++m_Count;
                last = m_Sample;
            }
    }
    int Count() const { return m_Count; }

private:
    std::unordered_map<const Ball*, uint64_t> m_LastSeen;
    uint64_t m_Sample = 1;  // a ball never seen reads 0, so it counts at the first sample
    int m_Count = 0;
};

BallCounter g_Balls;

template <class Pred>
bool RunUntil(Pred done, float maxSeconds, float step) {
    int maxFrames = static_cast<int>(maxSeconds / step + 0.5f);
    Engine::RunHeadlessUntil(
        [&] {
            g_Balls.Sample();
            return done();
        },
        maxFrames, step);
    return done();
}

void Frames(int n, float step) {
    RunUntil([] { return false; }, static_cast<float>(n) * step, step);
}

bool LevelOver() {
    GeneralManager* g = GeneralManager::Instance();
    return !g || g->State() == GameState::Win || g->State() == GameState::Lose;
}

// The screen point over world x on the ground plane, at the camera's height.
Vector2 ScreenAt(float worldX) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 c = cam->transform()->position();
    Vector3 s = cam->WorldToScreenPoint(Vector3(worldX, c.y, 0.f));
    return {s.x, s.y};
}

// One pour as a finger does it: press at `press` (on the cup, or on the play
// button, whose press also tips the first cup), slide sideways until the cup
// is over `aimX`, hold while the cup empties, lift.
void Pour(Vector2 press, float aimX, float step) {
    // A test advert takes every touch while it is up: a press landing on it
    // would tip nothing, and the hold below would wait out its whole cap.
    RunUntil([] { return !Tavlor::IsShowingTestAdvert(); }, 30.f, step);
    BallBucket* cup = GameManager::Instance() ? GameManager::Instance()->m_ControlledBallBucket : nullptr;
    float cupX = cup ? cup->transform()->position().x : 0.f;
    int f = Time::frameCount() + 1;
    ScriptedPointer::DownAtFrame(f, press);
    // The cup follows the finger's sideways travel.
    Vector2 to = press + Vector2(ScreenAt(aimX).x - ScreenAt(cupX).x, 0.f);
    for (int i = 1; i <= kDragFrames; ++i)
        ScriptedPointer::MoveAtFrame(f + i, press + (to - press) * (static_cast<float>(i) / kDragFrames));
    Frames(kDragFrames + 2, step);
    Ref<BallBucket> held = cup;
    RunUntil([&] { return LevelOver() || !held || held->NbBallInsideBuffer <= 0; }, kMaxHoldSeconds, step);
    ScriptedPointer::UpAtFrame(Time::frameCount() + 1, to);
    Frames(2, step);
}

// The daily rewards' screens as a player passes them: the free card is
// turned, OK pressed, and an overview left open is closed.
void PassDailyRewards(float step) {
    auto open = [] {
        DailyRewardsController* daily = DailyRewardsController::Instance();
        DailyRewardsOverviewScreen* overview = DailyRewardsOverviewScreen::Instance();
        return (daily && daily->IsOverviewOpen()) || (overview && overview->IsShown());
    };
    const std::string cards = std::string(ChooseRewardScreen::kCanvasName) + "/Area/ChooseRewardView/";
    const std::string card = cards + ChooseRewardView::kCardsPath + "/Card0/Rotation/Shake/Back";
    const std::string ok = cards + ChooseRewardView::kOkPath;
    std::string why;
    for (int guard = 0; open() && guard < 200; ++guard) {
        if (UIDriver::IsReady(card)) UIDriver::Tap(card, &why);
        else if (UIDriver::IsReady(ok)) UIDriver::Tap(ok, &why);
        else if (UIDriver::IsReady(DailyRewardsOverviewScreen::kClosePath)) UIDriver::Tap(DailyRewardsOverviewScreen::kClosePath, &why);
        RunUntil([] { return false; }, 0.1f, step);
    }
    if (open()) Debug::LogWarning("autoplay: the daily rewards' screens did not close");
}

// A completed pickup event shows its reward over the menu: the player
// turns the card and closes the screen.
void PassPickupReward(float step) {
    auto* reward = World::FindObjectOfType<PickupEventsChooseRewardScreen>();
    if (!reward || !reward->gameObject()->activeSelf()) return;
    std::string why;
    Ref<PickupEventsChooseRewardScreen> screen = reward;
    if (!UIDriver::WaitUntilReady(PickupEventsChooseRewardScreen::kFirstCardPath, 10.f, &why, step) ||
        !UIDriver::Tap(PickupEventsChooseRewardScreen::kFirstCardPath, &why) ||
        !UIDriver::WaitUntilReady(PickupEventsChooseRewardScreen::kOkPath, 10.f, &why, step) ||
        !UIDriver::Tap(PickupEventsChooseRewardScreen::kOkPath, &why))
        Debug::LogWarning("autoplay: the pickup event's reward screen did not close: " + why);
    RunUntil([&] { return !screen || !screen->gameObject()->activeSelf(); }, 3.f, step);
}

// The resting bonus's panel covers the menu when a bonus is due: the player
// takes the bonus with its close button (no video), as a finger would, and
// lets the balls land in the cup before playing.
void PassRestingBonus(float step) {
    RestingBonusController* rest = RestingBonusController::Instance();
    if (!rest || !rest->IsOpen()) return;
    std::string why;
    Ref<RestingBonusController> panel = rest;
    if (UIDriver::WaitUntilReady(RestingBonusController::kNoThanksPath, 10.f, &why, step) &&
        UIDriver::Tap(RestingBonusController::kNoThanksPath, &why))
        RunUntil([&] { return !panel || !panel->IsOpen(); }, 1.f, step);
    if (panel && panel->IsOpen()) Debug::LogWarning("autoplay: the resting bonus did not close: " + why);
    Frames(40, step);
}

// The card screens over the menu take turns in the popup queue: each is
// passed in the order it comes up, until none is up or waiting.
void PassMenuCardScreens(float step) {
    auto pending = [] {
        PopupService* popups = PopupService::Instance();
        RestingBonusController* rest = RestingBonusController::Instance();
        DailyRewardsController* daily = DailyRewardsController::Instance();
        return (popups && (popups->IsOpen() || popups->waiting() > 0)) || (rest && (rest->IsOpen() || rest->IsWaiting())) ||
               (daily && daily->IsOverviewOpen());
    };
    const int last = Time::frameCount() + static_cast<int>(120.f / step);
    while (pending() && Time::frameCount() < last) {
        PopupService* popups = PopupService::Instance();
        const std::string turn = popups ? popups->openName() : std::string();
        const int frame = Time::frameCount();
        if (turn == DailyRewardsOverviewScreen::kCanvasName) PassDailyRewards(step);
        else if (turn == PickupEventsChooseRewardScreen::kCanvasName) PassPickupReward(step);
        else if (turn == RestingBonusController::kCanvasName) PassRestingBonus(step);
        else if (!popups) {
            // No queue in the scene: each screen shows at once.
            PassDailyRewards(step);
            PassPickupReward(step);
            PassRestingBonus(step);
        }
        if (Time::frameCount() == frame) Frames(1, step);  // a popup opening or closing, or a turn changing hands
    }
    if (pending()) Debug::LogWarning("autoplay: a card screen over the menu did not close");
}

// The free gift over the win screen, when it opens: declined with "No
// thanks" (the player never watches the video), or OK once taken.
void PassFreeGift(float step) {
    auto giftOpen = [] {
        FreeGiftManager* gift = FreeGiftManager::Instance();
        return gift && gift->freeGiftScreen && gift->freeGiftScreen->IsOpen();
    };
    // It opens at the end of the win screen's sequence, before its way out.
    RunUntil([&] { return giftOpen() || UIDriver::IsReady(WinView::kContinuePath) || UIDriver::IsReady(WinView::kNoThanksPath); },
             kWinScreenPatience, step);
    const std::string view = std::string(FreeGiftScreen::kViewPath) + "/";
    const std::string ok = view + ChooseRewardView::kOkPath, noThanks = view + ChooseRewardView::kNoThanksPath;
    std::string why;
    for (int guard = 0; giftOpen() && guard < 300; ++guard) {
        if (UIDriver::IsReady(ok)) UIDriver::Tap(ok, &why);
        else if (UIDriver::IsReady(noThanks)) UIDriver::Tap(noThanks, &why);
        RunUntil([] { return false; }, 0.1f, step);
    }
    if (giftOpen()) Debug::LogWarning("autoplay: the free gift did not close");
}

// ---- the offers, answered through their buttons ----
// The inactivity rectangle, closed as soon as it is seen: the tap goes in
// on the next frames (safe to ask every frame, even from a wait's check).
int g_CloseTappedAt = -100;
void CloseRectangle() {
    MiddleRectAd* mrec = MiddleRectAd::Instance();
    if (!mrec || !mrec->IsOpen() || Time::frameCount() - g_CloseTappedAt < 4) return;
    std::string why;
    if (UIDriver::Tap(MiddleRectAd::kClosePath, &why)) g_CloseTappedAt = Time::frameCount();
    else Debug::LogWarning("autoplay: the rectangle did not close: " + why);
}
void CloseRectangle(float step) {
    CloseRectangle();
    RunUntil([] { MiddleRectAd* m = MiddleRectAd::Instance(); return !m || !m->IsOpen(); }, 0.2f, step);
}

// Taps `path` once it can be pressed, closing the rectangle over it.
bool TapWhenReady(const char* path, float maxSeconds, float step, std::string& why) {
    const bool ready = RunUntil(
        [path] {
            CloseRectangle();
            return UIDriver::IsReady(path);
        },
        maxSeconds, step);
    if (!ready) {
        why = UIDriver::WhyNotReady(path);
        return false;
    }
    return UIDriver::Tap(path, &why);
}

bool Paused() {
    GeneralManager* g = GeneralManager::Instance();
    return g && g->State() == GameState::Paused;
}

void WaitForAdvertsToClose(float step) {
    RunUntil([] { return !Tavlor::IsShowingTestAdvert() && Tavlor::WaitingTestAdverts() == 0; }, 30.f, step);
}

// Between steps the game is Paused with the offer up: the thrifty player
// presses play; one who takes offers watches the video (and, should it fail,
// goes on with the resume control).
void AnswerBetweenSteps(bool take, float step) {
    std::string why;
    if (take && TapWhenReady(RVAddMoreBallsView::kInterStepPath, 3.f, step, why)) {
        WaitForAdvertsToClose(step);
        RunUntil([] { return !Paused() || UIDriver::IsReady(RVAddMoreBallsView::kResumePath); }, 2.f, step);
        if (Paused()) TapWhenReady(RVAddMoreBallsView::kResumePath, 1.f, step, why);
    } else if (!TapWhenReady(RVAddMoreBallsView::kPlayPath, 3.f, step, why) && UIDriver::IsReady(RVAddMoreBallsView::kResumePath)) {
        TapWhenReady(RVAddMoreBallsView::kResumePath, 1.f, step, why);
    }
    Frames(2, step);
    if (Paused()) Debug::LogWarning("autoplay: the game stayed Paused between steps: " + why);
}

// In the menu: the start-of-level video, only when taking offers and only
// once it is offered (never waited for otherwise).
void AnswerStartOffer(bool take, float step) {
    RVAddMoreBallsManager* offers = RVAddMoreBallsManager::Instance();
    if (!take || !offers || !offers->CanShow()) return;
    std::string why;
    if (!TapWhenReady(RVAddMoreBallsView::kStartOfferPath, 2.f, step, why)) {
        Debug::LogWarning("autoplay: the start-of-level offer was not taken: " + why);
        return;
    }
    WaitForAdvertsToClose(step);
    // The balls arrive half a second after the video.
    RunUntil([] { return false; }, RVAddMoreBallsManager::kUnlockDelay + 0.1f, step);
}

// Where the start screen's play control is, when it can be pressed.
bool PlayButtonCentre(Vector2& out) {
    std::string why;
    if (!UIDriver::IsReady(StartScreen::kPlayPath) || !UIDriver::Centre(StartScreen::kPlayPath, out, &why)) {
        Debug::LogWarning("autoplay: " + UIDriver::WhyNotReady(StartScreen::kPlayPath));
        return false;
    }
    return true;
}
}  // namespace

AutoplayRunner::AutoplayRunner(AutoplayOptions options) : m_Options(std::move(options)) {}

AutoplayRunner::~AutoplayRunner() { Close(); }

bool AutoplayRunner::Start(std::string& error) {
    Close();
    m_DataDir = m_Options.dataDir;
    if (m_DataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cupfall-autoplay-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            error = "cannot make a temporary settings folder under " + std::filesystem::temp_directory_path().string();
            return false;
        }
        m_DataDir = buf.data();
        m_OwnsDataDir = true;
    }
    Engine::Reset();
    Input::Reset();
    ScriptedPointer::Clear();
    Time::SetTimeScale(1.f);
    GameManager::Score = 0;
    if (!PlayerPrefs::Open(m_DataDir)) {
        error = "cannot open the settings store in " + m_DataDir;
        return false;
    }
    m_Started = true;
    if (m_Options.level > 0) {
        Progression::SetLevel(m_Options.level);
        PlayerPrefs::Save();
    }
    Random::InitState(m_Options.seed);
    RVAddMoreBallsManager::Source().Seed(m_Options.seed);
    if (m_Options.registerScenes) m_Options.registerScenes();
    else AutoplayRunner::RegisterStandardScenes();
    GameScenes::StartLauncher();
    if (!WaitForMenu(20.f)) {
        error = "the game scene did not show its menu with a level built within 20 s";
        return false;
    }
    return true;
}

bool AutoplayRunner::WaitForMenu(float maxSeconds) {
    return RunUntil(
        [] {
            GeneralManager* g = GeneralManager::Instance();
            GameManager* gm = GameManager::Instance();
            LevelManager* lm = LevelManager::Instance();
            return g && gm && lm && g->State() == GameState::Menu && lm->FinalBallBucket && gm->m_CurrentStep >= 0 &&
                   !SceneManager::IsLoadPending();
        },
        maxSeconds, m_Options.frameStep);
}

namespace {
// Where to pour this step; with --log-level debug, what the player saw and chose.
float Aim(int step) {
    const AimView view = AutoplayAim::Look();
    const float x = AutoplayAim::Choose(view);
    if (Debug::Level() <= LogLevel::Debug) {
        char tail[64];
        std::snprintf(tail, sizeof tail, " -> pour at x %.2f (worth %.1f)", x, AutoplayAim::Worth(view, x));
        Debug::LogVerbose("autoplay: step " + std::to_string(step) + ": " + AutoplayAim::Describe(view) + tail);
    }
    return x;
}
}  // namespace

LevelRunResult AutoplayRunner::PlayLevel() {
    const float step = m_Options.frameStep;
    LevelRunResult r;
    r.level = Progression::Level();
    const int firstFrame = Time::frameCount();
    g_Balls.Reset();
    g_Balls.Sample();

    GameManager* gm = GameManager::Instance();
    if (!m_Started || !gm) return r;
    r.steps = gm->m_NbrStep;

    PassMenuCardScreens(step);

    // The skin prize popup of a mystery wall: the player says "no thanks".
    if (BreakableSkinCollectedView* prize = BreakableSkinCollectedView::Instance(); prize && prize->IsShown()) {
        std::string why;
        auto closed = [] {
            PopupService* popups = PopupService::Instance();
            return !popups || popups->openName() != BreakableSkinCollectedView::kName;
        };
        if (UIDriver::WaitUntilReady(BreakableSkinCollectedView::NoThanksPath(), 10.f, &why, step) &&
            UIDriver::Tap(BreakableSkinCollectedView::NoThanksPath(), &why))
            RunUntil(closed, 2.f, step);
        if (!closed()) Debug::LogWarning("autoplay: the skin prize popup did not close: " + why);
    }

    // The first pour starts with the play button: the same press tips cup 0.
    CloseRectangle(step);
    AnswerStartOffer(m_Options.takeOffers, step);
    CloseRectangle(step);
    Vector2 play;
    if (PlayButtonCentre(play)) {
        Pour(play, Aim(0), step);
    }
    const int limitFrame = firstFrame + static_cast<int>(m_Options.maxLevelSeconds / step);
    while (!LevelOver() && Time::frameCount() < limitFrame) {
        // The next step: the player's hold comes back on the new cup.
        bool ready = RunUntil(
            [] {
                PlayerController* p = PlayerController::Instance();
                GameManager* g = GameManager::Instance();
                return LevelOver() || Paused() ||
                       (p && g && p->m_CanMove && g->m_ControlledBallBucket &&
                        g->m_ControlledBallBucket->NbBallInsideBuffer > 0);
            },
            static_cast<float>(limitFrame - Time::frameCount()) * step, step);
        if (!ready || LevelOver()) break;
        if (Paused()) {
            AnswerBetweenSteps(m_Options.takeOffers, step);
            continue;
        }
        CloseRectangle(step);
        BallBucket* cup = GameManager::Instance()->m_ControlledBallBucket;
        Pour(ScreenAt(cup->transform()->position().x), Aim(GameManager::Instance()->m_CurrentStep), step);
    }

    gm = GameManager::Instance();
    GeneralManager* general = GeneralManager::Instance();
    r.finished = LevelOver();
    r.win = general && general->State() == GameState::Win;
    if (gm) {
        r.reduced = gm->BallsReduced;
        r.score = gm->m_ScoreBuffer + gm->BallsReduced;
        r.stars = r.win ? gm->m_NbrStarsCollected : 0;
        r.goals[0] = gm->m_GoalStar1;
        r.goals[1] = gm->m_GoalStar2;
        r.goals[2] = gm->m_GoalStar3;
    }
    r.balls = g_Balls.Count();
    if (FeverEndingManager* fever = FeverEndingManager::Instance()) r.fever = fever->m_IsActivated;
    r.frames = Time::frameCount() - firstFrame;
    r.sim_seconds = static_cast<double>(r.frames) * static_cast<double>(step);

    if (m_Options.atLevelEnd) m_Options.atLevelEnd(r);
    GoOn(r.win, r.level);
    return r;
}

namespace {
// The win screen's skin popups: the player does not shop, so each one that
// opens before the way out (continue or no thanks) is there is closed with its close
// button, wearing nothing new; on the unlocked-skin prompt it turns the free
// card and presses OK.
void PassSkinPopups(float patience, float step) {
    const float until = Time::unscaledTime() + patience;
    const std::string cards = std::string(SkinUnlockedScreen::kViewPath) + "/";
    const std::string freeCard = cards + ChooseRewardView::kCardsPath + "/Card0/Rotation/Shake/Back";
    const std::string ok = cards + ChooseRewardView::kOkPath;
    while (!UIDriver::IsReady(WinView::kContinuePath) && !UIDriver::IsReady(WinView::kNoThanksPath) && Time::unscaledTime() < until) {
        // The unlocked-skin prompt: the free card turned, then OK.
        SkinUnlockedManager* prompt = SkinUnlockedManager::Instance();
        if (prompt && prompt->IsShowing()) {
            std::string why;
            if (UIDriver::IsReady(freeCard)) UIDriver::Tap(freeCard, &why);
            else if (UIDriver::IsReady(ok)) UIDriver::Tap(ok, &why);
            RunUntil([] { return false; }, 0.1f, step);
            continue;
        }
        PopupService* popups = PopupService::Instance();
        if (popups && popups->openName() == SkinUnlockPopUp::kName) {
            const std::string close = popups->gameObject()->name() + "/" + SkinUnlockPopUp::kName + "/Window/Card/Column/Header/Close";
            std::string why;
            if (UIDriver::WaitUntilReady(close, 2.f, &why, step) && UIDriver::Tap(close, &why))
                RunUntil([popups] { return !popups->IsOpen(); }, 2.f, step);
            else
                Debug::LogWarning("autoplay: the skin popup did not close: " + why);
        }
        RunUntil([] { return false; }, step, step);
    }
}
}  // namespace

void AutoplayRunner::GoOn(bool win, int levelPlayed) {
    const float step = m_Options.frameStep;
    const int loads = SceneManager::LoadCount();
    auto leaving = [&] { return SceneManager::LoadCount() > loads || SceneManager::IsLoadPending(); };
    // The end screen comes up after a short pause (a won level is advanced
    // as it shows): the level-complete screen after a win, the lose screen
    // after a loss (which goes by itself after 3 s); its button goes on,
    // pressed as a finger would as soon as it is there.
    std::string why;
    std::string none;
    // The win screen's way out comes only after its star sequence and the
    // leaderboard's climb (a few seconds of game time): its continue button,
    // or with a video offered its no-thanks button (the player never watches
    // the video). Whichever is up first is pressed.
    const bool winScreen = win && UIDriver::Find(WinView::kContinuePath, &none);
    if (winScreen) {
        PassSkinPopups(kWinScreenPatience, step);
        PassFreeGift(step);
        const char* out = nullptr;
        RunUntil(
            [&] {
                CloseRectangle();
                if (UIDriver::IsReady(WinView::kContinuePath)) out = WinView::kContinuePath;
                else if (UIDriver::IsReady(WinView::kNoThanksPath)) out = WinView::kNoThanksPath;
                return out != nullptr;
            },
            kWinScreenPatience, step);
        if (!out) why = "neither " + std::string(WinView::kContinuePath) + " nor the no-thanks button came up: " +
                        UIDriver::WhyNotReady(WinView::kContinuePath) + "; " + UIDriver::WhyNotReady(WinView::kNoThanksPath);
        else if (UIDriver::Tap(out, &why)) RunUntil(leaving, 1.f, step);
        if (!leaving()) Debug::LogWarning("autoplay: the win screen did not go on: " + why);
    } else {
        const char* next = win || !UIDriver::Find(LoseView::kOkPath, &none) ? LevelEndOverlay::kContinuePath : LoseView::kOkPath;
        if (UIDriver::Find(next, &why)) {
            if (TapWhenReady(next, 4.f, step, why)) RunUntil(leaving, 1.f, step);
            if (!leaving()) Debug::LogWarning("autoplay: the end screen did not go on: " + why);
        }
    }
    if (!leaving()) {
        // No end screen in this build (no UI built): do what it does.
        if (win && Progression::Level() == levelPlayed)
            if (GeneralManager* g = GeneralManager::Instance()) g->LevelUp();
        SceneManager::LoadScene("game_01");
    }
    PlayerPrefs::Save();
    WaitForMenu(20.f);
}

void AutoplayRunner::Close() {
    if (m_Started) {
        ScriptedPointer::Clear();
        Engine::Reset();
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        m_Started = false;
    }
    if (m_OwnsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
        m_OwnsDataDir = false;
    }
    m_DataDir.clear();
}

std::string AutoplayRunner::JsonLine(const LevelRunResult& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["steps"] = r.steps;
    j["balls"] = r.balls;
    j["score"] = r.score;
    j["reduced"] = r.reduced;
    j["stars"] = r.stars;
    j["goals"] = {r.goals[0], r.goals[1], r.goals[2]};
    // A level the player stopped at its time cap neither won nor lost.
    j["result"] = r.win ? "win" : r.finished ? "lose" : "timeout";
    j["frames"] = r.frames;
    j["sim_seconds"] = std::round(r.sim_seconds * 1000.0) / 1000.0;
    return j.dump();
}

void AutoplayRunner::RegisterStandardScenes() {
    GameScenes::ClearContributors();
    std::string error;
    if (UiTheme::Global().types().empty() && !UiThemeFile::LoadShipped(error)) Debug::LogError(error);
    GameScenes::Register();
    QualityScenes::Register();
    LevelScenes::Register();
    GameplaySetup::Register();
    GameUiSetup::RegisterStartScreen();
    ObstacleTemplates::Register();
    ShopSetup::Register();
    RetentionSetup::Register();
    GameUiSetup::Register();
}

LevelRunResult AutoplayRunner::PlayOne(int level, uint64_t seed, std::function<void()> registerScenes) {
    AutoplayOptions o;
    o.seed = seed;
    o.level = level;
    o.registerScenes = std::move(registerScenes);
    AutoplayRunner runner(o);
    std::string error;
    LevelRunResult r;
    r.level = level;
    if (!runner.Start(error)) return r;
    return runner.PlayLevel();
}
