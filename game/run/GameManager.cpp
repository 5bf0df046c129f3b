/*
 * Runs a level as a chain of steps. NextStep advances the step index and turns the cup at that
 * index into the one poured and the cup after it into the receiver. Ball arrivals then either
 * complete the step at once or arm a stop watch, which Update checks on every call. After the last
 * step EndGame compares the score buffer with the first star goal and goes to GameWin or GameLose,
 * which hand the result to the general manager. OnEnterMenu takes the money and star baselines
 * that the later totals are built on.
 */
#include "game/run/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Cohort.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CoreHooks.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/core/MoneyManager.h"
#include "game/core/Progression.h"
#include "game/core/StarManager.h"
#include "game/gameplay/AnimCamera.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/gameplay/obstacles/PitStopController.h"
#include "game/leaderboard/InTheTopManager.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/level/ThemeManager.h"
#include "game/publishing/Tavlor.h"
#include "game/shop/Item.h"
#include "game/shop/ShopManager.h"

namespace {
const char* const kBestScoreKey = "BestScore";
const char* const kScoreCumulatedKey = "ScoreCumulated";
const char* const kSkinWasCollectedKey = "Skin_Was_Collected";
const char* const kCollectedSkinKey = "Collected_Skin";

FinalBallBucket* CurrentFinalBucket() {
    LevelManager* lm = LevelManager::Instance();
    return lm ? lm->FinalBallBucket : nullptr;
}
}  // namespace

void GameManager::Awake() {
    // The game state machine sits below the level run: it asks for the
    // score it reports on a loss through this hook.
    CoreHooks::LevelScore = [] { return GameManager::Score; };
    // The resting bonus pays into the held cup.
    CoreHooks::AddBallsToPlayerCup = [](int balls) {
        if (LevelManager* lm = LevelManager::Instance()) lm->AddMoreBalls(balls, false);
    };
    CoreHooks::PlayerCupPosition = [](Vector3& position) {
        // The manager is looked up on each call, so the hook holds no pointer to this object.
        // Without a held cup it returns false and leaves the position unwritten.
        GameManager* game = GameManager::Instance();
        if (!game || !game->m_ControlledBallBucket) return false;
        position = game->m_ControlledBallBucket->transform()->position();
        return true;
    };
    // The general and level managers must already exist here: the subscriptions are made only in
    // this method, and a missing manager is skipped.
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->OnGameStart.Add(this, &GameManager::OnGameStart);
        general->OnEnterMenu.Add(this, &GameManager::OnEnterMenu);
    }
    if (LevelManager* lm = LevelManager::Instance())
        lm->OnLevelCreated.Add(this, [this](const LevelInfo& info) { OnLevelCreated(info); });
    Application::SetTargetFrameRate(60);
}

void GameManager::Update() { CheckForStoppedBall(); }

void GameManager::AddLevelStep(LevelStep* levelStep) { m_LevelStepList.push_back(levelStep); }

void GameManager::OnEnterMenu() {
    OnDifficultyUpdated.Invoke();
    ThemeManager* theme = ThemeManager::Instance();
    if (theme) theme->Init();
    if (LevelManager* lm = LevelManager::Instance()) lm->CreateNewLevel();
    if (AnimCamera* camera = AnimCamera::Instance()) camera->SetFirstPosition();
    if (theme) theme->ApplyTheme();
    // The next NextStep adds one, so -1 makes the level begin at step 0.
    m_CurrentStep = -1;
    if (MoneyManager* money = MoneyManager::Instance()) Coin = money->Money();
    // The star total before the level is kept as a baseline. Later writes set baseline plus earned
    // stars instead of adding to the stored total, so crediting after each ball never counts a
    // star twice.
    if (StarManager* stars = StarManager::Instance()) m_NbrStarsCollectedBeforeLevel = stars->CumulatedStars();
}

void GameManager::OnLevelCreated(const LevelInfo& info) {
    LevelCreated.Invoke();
    m_NbrStep = info.NumberOfStep;
    if (PlayerPrefs::GetString(kSkinWasCollectedKey) == "true") {
        ShopManager* shop = ShopManager::Instance();
        const Item* item = shop ? shop->GetItem(PlayerPrefs::GetString(kCollectedSkinKey)) : nullptr;
        // The flag is cleared before the item is checked, so a remembered prize is considered
        // once, even if it turns out to be unknown or owned.
        PlayerPrefs::SetString(kSkinWasCollectedKey, "false");
        // The skin prize popup offers it (an identifier no skin has, or a
        // skin owned meanwhile, shows nothing).
        if (item && shop && !shop->IsUnlocked(item)) OnShowCollectedSkin.Invoke(item);
    }
}

void GameManager::SkinCollected(const Item* collectible) {
    if (!collectible) return;
    PlayerPrefs::SetString(kSkinWasCollectedKey, "true");
    // One key holds the prize, so a second skin collected before the next level replaces the
    // first.
    PlayerPrefs::SetString(kCollectedSkinKey, collectible->ID);
}

void GameManager::OnGameStart() {
    BallsReduced = 0;
    m_extraStarsCollected = 0;
    GameStarted.Invoke();
    Time::SetTimeScale(1.f);
    Score = 0;
    m_NbrCoinsCollected = 0;
}

// The goals depend only on the cohort; the argument is ignored. The event comes last so that
// listeners read the new goals.
void GameManager::UpdateGoal(int /*m_NbrFirstBall*/) {
    if (Cohort::Is(Cohort::AB_StarsThersholds_Easier1)) {
        m_GoalStar1 = 40;
        m_GoalStar2 = 105;
        m_GoalStar3 = 170;
    } else if (Cohort::Is(Cohort::AB_StarsThersholds_Harder1)) {
        m_GoalStar1 = 50;
        m_GoalStar2 = 175;
        m_GoalStar3 = 300;
    } else {
        m_GoalStar1 = 50;
        m_GoalStar2 = 125;
        m_GoalStar3 = 200;
    }
    OnGoalUpdated.Invoke();
}

// Each call replaces the reference time, so the latest event decides, even if that brings the end
// forward. A pour finished at 10 s sets 15 and would end at 16.5; a ball received at 12 s moves
// the end to 13.5.
void GameManager::ArmStopWatch(float referenceTime) {
    m_WaitingForBalls = true;
    m_TimingReceiveBall = referenceTime;
}

void GameManager::CollectBall(Ball* /*ball*/, int BallCollected) {
    NbCollectedBall = BallCollected;
    OnBallCollected.Invoke();
    // Arming must come before the completion test, because StepCompleted disarms the watch again.
    // BallCollected is the running count, not an increment.
    ArmStopWatch(Time::time());
    if (BallCollected >= NbActiveBall) StepCompleted();
}

void GameManager::StepCompleted() {
    Time::SetTimeScale(1.f);
    m_WaitingForBalls = false;
    OnStepCompleted.Invoke();
    Debug::LogVerbose("шаг");
    NextStep();
}

void GameManager::NextStep() {
    Time::SetTimeScale(1.f);
    m_WaitingForBalls = false;
    m_CurrentStep += 1;
    OnFeverOff.Invoke();
    // Counts belong to one step, so they restart here before OnNextStep tells listeners about the
    // new one.
    NbCollectedBall = NbActiveBall = NbDestroyedBall = 0;
    size_t step = static_cast<size_t>(m_CurrentStep);
    // An index past the end of either list gives null instead of reading outside it.
    m_CurrentLevelStep = step < m_LevelStepList.size() ? m_LevelStepList[step] : nullptr;
    m_ControlledBallBucket = step < m_BallBucketList.size() ? m_BallBucketList[step] : nullptr;
    if (m_ControlledBallBucket) {
        // The cup that received during the previous step is now the one poured, so its two flags
        // swap.
        m_ControlledBallBucket->m_IsContener = true;
        m_ControlledBallBucket->m_IsReceiving = false;
    }
    if (step + 1 < m_BallBucketList.size()) {
        m_ReceivingBallBucket = m_BallBucketList[step + 1];
        m_ReceivingBallBucket->m_IsContener = false;
        m_ReceivingBallBucket->m_IsReceiving = true;
    }
    OnNextStep.Invoke();
    if (m_CurrentStep > 0) LevelRunFeedback::Play(LevelSound::StepPassed);

    // A cup that received no ball at all cannot be poured, so nothing would
    // ever end this step: the level ends now (and is lost, the final bucket
    // having nothing).
    if (m_CurrentStep > 0 && m_ControlledBallBucket && m_ControlledBallBucket->NbBallInsideBuffer <= 0) {
        Debug::Log(Format("Step {0} begins with an empty cup: the level ends", m_CurrentStep));
        EndGame();
    }
}

// While a ball is requested, moving or in a pipe, the method returns without disarming, so the
// test is repeated on the next update. The previous-version cohort skips the moving-ball test and
// also the pause between steps.
void GameManager::CheckForStoppedBall() {
    if (!m_WaitingForBalls) return;
    if (!(Time::time() > m_TimingReceiveBall + kStopDelay)) return;
    BallManager* balls = BallManager::Instance();
    if (balls && balls->NbBallRequested() > 0) return;
    bool previousVersion = Cohort::Is(Cohort::AB_PreviousVersion_1_6);
    if (!previousVersion && balls && balls->HasEnabledMovingBall()) return;
    // A ball travelling through a pit stop's pipe (hidden or not) is moving.
    if (PitStopController::BallsInPipes() > 0) return;

    // Disarming first makes this branch run once per arming; otherwise each update during the
    // ShowFS delay would start another coroutine.
    m_WaitingForBalls = false;
    // Step indices start at 0: with three steps, 0 and 1 lead on and 2 ends the level.
    if (m_CurrentStep >= m_NbrStep - 1) {
        EndGame();
    } else if (m_CurrentStep >= 0 && !previousVersion) {
        StartCoroutine(ShowFS(kShowFSDelay));
    } else {
        NextStep();
    }
}

Routine GameManager::ShowFS(float delay) {
    m_WaitingForBalls = false;
    co_await WaitForSeconds(delay);
    // Only an interstitial that can really be shown holds the next step until
    // it closes; when none can be shown (the local facade never has one, and
    // never calls back), the next step begins right after the delay.
    if (Tavlor::IsInterstitialAvailable()) {
        // The callback may run well after this coroutine has finished, so it holds a Ref and tests
        // it before going on.
        Ref<GameManager> self = this;
        Tavlor::ShowInterstitial(
            [self] {
                if (self) self->NextStep();
            },
            false, nullptr);
    } else {
        NextStep();
    }
}

void GameManager::ReleaseStarted() {
    OnDisableDynamicObstacle.Invoke(m_CurrentStep);
    // A new release cancels the earlier countdown, so at most one timed interstitial is pending
    // and its delay counts from the latest release.
    if (waitToShowFS) StopCoroutine(waitToShowFS);
    waitToShowFS = {};
    if (RemoteConfigLoader::GeneralConfig.TimedFS)
        waitToShowFS = StartCoroutine(TimedInterstitial(RemoteConfigLoader::GeneralConfig.FSDuration));
}

Routine GameManager::TimedInterstitial(float duration) {
    co_await WaitForSeconds(duration);
    // This wait has no time limit; it ends when an interstitial becomes available or when
    // ReleaseStarted stops the coroutine. The empty callback means that no step waits for this
    // interstitial to close.
    co_await WaitUntil([] { return Tavlor::IsInterstitialAvailable(); });
    Tavlor::ShowInterstitial([] {}, false, "InGameFS");
    // Forgetting the handle keeps the next ReleaseStarted from stopping a coroutine that has
    // already ended.
    waitToShowFS = {};
}

// The stop delay is added on top, so with no further arrival the step can end 6.5 s after the
// pour.
void GameManager::AllBallsHaveBeenReleased() { ArmStopWatch(Time::time() + kAllReleasedDelay); }

void GameManager::PachinkoBallReceived(float time) { ArmStopWatch(Time::time() + time); }

// BallCollected drives the stars and the end test, while BallCollectedBuffer drives the score. A
// burst bucket stops the coins, but score and stars still count.
void GameManager::FinalCollectBall(Ball* /*ball*/, int AddCoin, int BallCollected, int BallCollectedBuffer,
                                   bool isPachinko) {
    NbCollectedBall = BallCollected;
    Score = Mathf::AddClamped(BallCollectedBuffer, BallsReduced);
    m_ScoreBuffer = BallCollectedBuffer;
    UpdateStarsCollected(BallCollected);
    FinalBallBucket* bucket = CurrentFinalBucket();
    bool burst = bucket && bucket->m_IsExplosed;
    // Coins are earned with the coin feature, and on coin bonus levels.
    if (!burst && (FeatureManager::IsOn(&FeatureConfiguration::Currency) || BallManager::CurrencyBonusLevelActive())) {
        m_NbrCoinsCollected += AddCoin;
        if (CurrencyManager* coins = CurrencyManager::Instance()) coins->AddCoins(AddCoin);
    }
    // Stars are credited as they are earned.
    if (StarManager* stars = StarManager::Instance())
        stars->SetCumulatedStars(m_extraStarsCollected + m_NbrStarsCollected + m_NbrStarsCollectedBeforeLevel);
    // A pachinko ball never ends the level by count; it arms the stop watch, which ends the level
    // later.
    if (BallCollected >= NbActiveBall && !isPachinko) {
        Debug::LogVerbose("тест конца");
        EndGame();
    } else {
        ArmStopWatch(Time::time());
    }
}

void GameManager::UpdateStarsCollected(int n) {
    // Every star whose goal the count has reached is earned, one after
    // another: a last ball that passes two goals earns both. Then the next
    // star's gauge shows how far the count is towards it.
    const int goals[4] = {0, m_GoalStar1, m_GoalStar2, m_GoalStar3};
    FinalBallBucket* bucket = CurrentFinalBucket();
    // With goals 50, 125 and 200 and no star yet, n = 130 fills star 1 to 2.6 and star 2 to about
    // 1.07, earning both, then shows star 3 at about 0.07 and stops. The earned count persists
    // between calls, so each star is announced once.
    while (m_NbrStarsCollected < 3) {
        const int star = m_NbrStarsCollected + 1;
        const int from = goals[star - 1];
        const int span = goals[star] - from;
        // Two equal goals would divide by zero, so such a gauge is simply full or empty.
        const float fill = span > 0 ? static_cast<float>(n - from) / static_cast<float>(span) : (n >= goals[star] ? 1.f : 0.f);
        if (bucket) bucket->UpdateStarDisplay(star, fill);
        if (n < goals[star]) break;
        m_NbrStarsCollected = star;
        if (bucket) bucket->AffichageStarCompleted(star);
        // The top-players overlay is armed at the third star.
        if (star == 3)
            if (InTheTopManager* top = InTheTopManager::Instance()) top->Show(m_GoalStar3);
    }
}

// Only destroyed balls are counted: with 10 active, 9 destroyed and 1 received do not lose here,
// and the stop watch settles the step.
void GameManager::SubActiveBall(Ball* /*ball*/) {
    NbDestroyedBall += 1;
    if (NbDestroyedBall >= NbActiveBall) GameLose();
}

// Only this level's stars are tripled: a baseline of 20 with 2 earned gives 26. The total is set
// from the counters, so a repeated call gives 26 again.
void GameManager::MultiplyStarsWithRV() {
    if (StarManager* stars = StarManager::Instance())
        stars->SetCumulatedStars((m_extraStarsCollected + m_NbrStarsCollected) * 3 + m_NbrStarsCollectedBeforeLevel);
}

void GameManager::EndGame() {
    Time::SetTimeScale(1.f);
    // The test uses the buffer without BallsReduced, so reduced balls raise the score but do not
    // help to pass the level.
    if (m_ScoreBuffer < m_GoalStar1) {
        GameLose();
    } else {
        UpdateStarsCollected(NbCollectedBall);
        GameWin();
    }
    m_WaitingForBalls = false;
}

void GameManager::GameWin() {
    GeneralManager* general = GeneralManager::Instance();
    if (!general || !general->IsPlaying()) return;
    if (MoneyManager* money = MoneyManager::Instance()) money->SetMoney(Coin, true, false);
    LevelRunFeedback::Play(LevelSound::LevelPassed);
    int score = Mathf::AddClamped(m_ScoreBuffer, BallsReduced);
    if (score > PlayerPrefs::GetInt(kBestScoreKey, 0)) {
        // The best score and its flag must be stored before MakeResult, which reads both.
        PlayerPrefs::SetInt(kBestScoreKey, score);
        m_IsBestScore = true;
    } else {
        m_IsBestScore = false;
    }
    m_ScoreCumulatedBefore = PlayerPrefs::GetInt(kScoreCumulatedKey, 0);
    m_ScoreCumulatedAfter = Mathf::AddClamped(m_ScoreCumulatedBefore, Score);
    PlayerPrefs::SetInt(kScoreCumulatedKey, m_ScoreCumulatedAfter);
    // The result is handed over before the state changes, so whatever reacts to the win can
    // already read it. GameLose keeps the same order.
    general->HandOverResult(MakeResult(true));
    general->GameWin();
}

void GameManager::GameLose() {
    GeneralManager* general = GeneralManager::Instance();
    if (!general || !general->IsPlaying()) return;
    // A loss is heard as a win is, the moment it happens.
    LevelRunFeedback::Play(LevelSound::LevelLost);
    general->HandOverResult(MakeResult(false));
    general->GameLose();
}

LevelResult GameManager::MakeResult(bool won) const {
    LevelResult r;
    r.won = won;
    r.level = Progression::Level();
    r.valueSum = m_ScoreBuffer;
    r.score = m_ScoreBuffer + BallsReduced;
    // Stars may have been earned before a loss, but a lost level reports none.
    r.stars = won ? m_NbrStarsCollected : 0;
    r.goals[0] = m_GoalStar1;
    r.goals[1] = m_GoalStar2;
    r.goals[2] = m_GoalStar3;
    r.coins = m_NbrCoinsCollected;
    r.bestScore = PlayerPrefs::GetInt(kBestScoreKey, 0);
    // The flag is written only on a win, so a loss must mask what an earlier win left in it.
    r.isBestScore = won && m_IsBestScore;
    return r;
}

bool GameManager::ShopActivated() const { return FeatureManager::IsOn(&FeatureConfiguration::Shop); }

void GameManager::UpdateDifficulty() { OnDifficultyUpdated.Invoke(); }
