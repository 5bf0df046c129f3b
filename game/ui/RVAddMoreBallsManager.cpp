/*
 * Rolls the size of each rewarded offer, passes it to the view and turns a completed video into
 * balls through LevelManager. The rolled number waits in m_NbrBallsAdded or m_Multiplicator from
 * the show call to the video callback, so the amount granted is the amount displayed. The
 * between-steps path starts at OnNextStep, pauses the game and ends in ResumeGame; the start path
 * leaves the game state alone. Both offers share one effect coroutine handle and one effect
 * reference, so a new offer clears the old effect before starting its own.
 */
#include "game/ui/RVAddMoreBallsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CoreHooks.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/core/Progression.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/DestroyMe.h"
#include "game/gameplay/PlayerController.h"
#include "game/level/LevelManager.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"
#include "game/ui/OffersConfig.h"
#include "game/ui/RVAddMoreBallsView.h"

namespace {
constexpr float kPi = 3.14159265358979f;
const Color kOfferGold{1.f, 0.82f, 0.25f, 1.f};
const Color kUnlockGreen{0.02f, 0.84f, 0.63f, 1.f};

ParticleSystem* Sparkles(GameObject* root, const char* name, Color color) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(root->transform(), false);
    g->transform()->SetLocalPosition(Vector3(0.f, 0.f, -0.5f));
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->startColor = color;
    ps->endColor = color.WithAlpha(0.f);
    ps->sprite = "star";
    ps->castShadows = false;
    return ps;
}
}  // namespace

RandomGenerator& RVAddMoreBallsManager::Source() {
    static RandomGenerator source;
    return source;
}

void RVAddMoreBallsManager::RegisterTemplates() {
    // While an offer is open: gold sparkles rising from the cup, for as long
    // as the offer lasts.
    if (!Prefab::Get(FxOfferName))
        Prefab::Register(FxOfferName, [](GameObject* root) {
            ParticleSystem* ps = Sparkles(root, "Sparkles", kOfferGold);
            ps->loop = true;
            ps->duration = 1.f;
            // At 14 stars a second living 0.9 s each, about 13 are alive at once, well under the
            // cap of 40.
            ps->emission.rateOverTime = 14.f;
            ps->startSpeed = 2.f;
            ps->startLifetime = 0.9f;
            ps->startSize = 0.35f;
            ps->gravity = -1.f;
            ps->maxParticles = 40;
            ps->shape.radius = 1.2f;
        });
    // A reward granted: one burst of green stars, gone after it.
    if (!Prefab::Get(FxUnlockName))
        Prefab::Register(FxUnlockName, [](GameObject* root) {
            ParticleSystem* ps = Sparkles(root, "Burst", kUnlockGreen);
            ps->duration = 0.2f;
            ps->emission.bursts = {{0.f, 30}};
            ps->startSpeed = 6.f;
            ps->startLifetime = 0.7f;
            ps->startSize = 0.4f;
            ps->gravity = 3.f;
            ps->maxParticles = 30;
            // The stars start at time 0 and live 0.7 s, so a 1.2 s delay lets the burst finish
            // before its object goes.
            root->AddComponent<DestroyMe>()->delay = 1.2f;
        });
}

RVAddMoreBallsManager* RVAddMoreBallsManager::Create() {
    RegisterTemplates();
    auto* manager = GameObject::Create("RVAddMoreBallsManager")->AddComponent<RVAddMoreBallsManager>();
    manager->m_FxOffer = Prefab::Get(FxOfferName);
    manager->m_FxUnlock = Prefab::Get(FxUnlockName);
    return manager;
}

void RVAddMoreBallsManager::Awake() {
    m_RVAddMoreBallsView = RVAddMoreBallsView::Instance();
    // Without a config m_Enabled stays false, and CanShow and CanShowInterStep both refuse
    // whatever the default ranges say.
    if (const OffersConfig* config = OffersConfig::Shared()) {
        m_Enabled = true;
        m_NbrBallsAddedMinMax = config->m_NbrBallsAddedMinMax;
        m_NbrBallsMultiplicatorMinMax = config->m_NbrBallsMultiplicatorMinMax;
    }
    if (GeneralManager* general = GeneralManager::Instance()) general->OnGameStart.Add(this, &RVAddMoreBallsManager::OnGameStart);
    if (GameManager* game = GameManager::Instance()) game->OnNextStep.Add(this, &RVAddMoreBallsManager::OnNextStep);
    // The hook is global and is not cleared in OnDestroySpecific, so it can outlive this manager;
    // the Ref turns a late call into a no-op.
    Ref<RVAddMoreBallsManager> self = this;
    CoreHooks::ResumeGame = [self] {
        if (self) self->ResumeGame();
    };
}

void RVAddMoreBallsManager::OnDestroySpecific() {
    if (GeneralManager* general = GeneralManager::Instance()) general->OnGameStart.Remove(this, &RVAddMoreBallsManager::OnGameStart);
    if (GameManager* game = GameManager::Instance()) game->OnNextStep.Remove(this, &RVAddMoreBallsManager::OnNextStep);
}

// 2.5 stays 2 and 3.5 becomes 4. The test is n % 2 != 0 rather than == 1 because an odd negative n
// gives -1: -2.5 floors to -3 and goes up to -2.
int RVAddMoreBallsManager::RoundHalfToEven(float v) {
    const float down = std::floor(v);
    const float diff = v - down;
    int n = static_cast<int>(down);
    if (diff > 0.5f || (diff == 0.5f && (n % 2 != 0))) n += 1;
    return n;
}

// The cosine curve favours the low end. For a range of 2 to 5, u = 0.5 gives t = 0.293 and 2.88,
// hence 3; over a uniform u the results 2, 3, 4 and 5 come up about 37, 29, 23 and 11 percent of
// the time.
int RVAddMoreBallsManager::Roll(Vector2 minMax, float u) {
    const float t = std::clamp(1.f - std::cos(u * kPi / 2.f), 0.f, 1.f);
    return RoundHalfToEven(minMax.x + (minMax.y - minMax.x) * t);
}

int RVAddMoreBallsManager::Cap(int factor, int ballsInCup) {
    // The larger threshold has to be tested first, or 501 balls would stop at the limit of 3. Both
    // comparisons are strict: exactly 500 balls still allow 3, and exactly 100 leave the factor
    // uncapped.
    if (ballsInCup > 500) return std::min(factor, 2);
    if (ballsInCup > 100) return std::min(factor, 3);
    return factor;
}

BallBucket* RVAddMoreBallsManager::HeldCup() const {
    GameManager* game = GameManager::Instance();
    if (!game) return nullptr;
    if (game->m_ControlledBallBucket) return game->m_ControlledBallBucket;
    // In the menu before the first balls have landed: the first cup.
    return game->m_CurrentStep < 0 && !game->m_BallBucketList.empty() ? game->m_BallBucketList.front() : nullptr;
}

// ShowBeginingAddMoreBalls does not repeat these checks, so a caller has to ask here first.
bool RVAddMoreBallsManager::CanShow() const {
    // The advert is asked for only from level 3.
    return m_Enabled && Progression::Level() >= 3 && Tavlor::IsRewardedVideoAvailable();
}

void RVAddMoreBallsManager::ShowBeginingAddMoreBalls() {
    if (!m_RVAddMoreBallsView) return;
    m_NbrBallsAdded = Roll(m_NbrBallsAddedMinMax, Source().Value());
    m_RVAddMoreBallsView->ShowBeginingAddMoreBalls(m_NbrBallsAdded, m_NbrBallsAddedMinMax);
    // Clears a waiting coroutine or a live effect before the handle is overwritten; otherwise
    // nothing could stop the old one.
    DeleteOfferEffect();
    // The delay of 0.75 s equals the view's 15 ticks of 0.05 s, so the sparkles start about when
    // the number settles. Change them together.
    m_OfferEffectRoutine = StartCoroutine(OfferEffect(kStartFxDelay));
}

void RVAddMoreBallsManager::Hide() {
    if (m_RVAddMoreBallsView) m_RVAddMoreBallsView->HideBeginingAddMoreBalls();
}

bool RVAddMoreBallsManager::CanShowInterStep() const {
    GameManager* game = GameManager::Instance();
    // Steps count from 0, with negative values in the menu, so 1 is the second step.
    if (!m_Enabled || !game || game->m_CurrentStep < 1 || !game->m_ControlledBallBucket) return false;
    // "The balls in the cup" are the value the cup shows; an empty cup has
    // nothing to multiply (and ends the level at once).
    const int balls = game->m_ControlledBallBucket->NbBallInsideBuffer;
    return balls > 0 && balls < kMaxBallsInterStep && Tavlor::IsRewardedVideoAvailable();
}

void RVAddMoreBallsManager::OnNextStep() {
    if (!CanShowInterStep()) return;
    GeneralManager* general = GeneralManager::Instance();
    // Only a level in play pauses (not one that has just ended).
    if (!general || general->State() != GameState::Playing) return;
    // The view's Update drops its offered flag whenever the game is not Paused, so the pause must
    // be in place by the next Update for the resume control to work.
    general->SetState(GameState::Paused);
    ShowInterStep();
}

void RVAddMoreBallsManager::ShowInterStep() {
    if (!m_RVAddMoreBallsView) return;
    BallBucket* cup = HeldCup();
    // The capped factor is what gets stored, shown and granted: a roll of 3 with 600 balls in the
    // cup becomes 2. With no cup the count is 0 and the roll stands.
    m_Multiplicator = Cap(Roll(m_NbrBallsMultiplicatorMinMax, Source().Value()), cup ? cup->NbBallInsideBuffer : 0);
    m_RVAddMoreBallsView->ShowInterStepMultBalls(m_Multiplicator, m_NbrBallsMultiplicatorMinMax);
    DeleteOfferEffect();
    // The 2 s match the view's 1 s wait plus 20 ticks of 0.05 s.
    m_OfferEffectRoutine = StartCoroutine(OfferEffect(kInterStepFxDelay));
}

void RVAddMoreBallsManager::ButtonBeginingAddMoreBallsClicked() {
    Ref<RVAddMoreBallsManager> self = this;
    Tavlor::ShowRewardedVideo(
        [self](bool IsCompleted) {
            if (self) self->OnBeginingReward(IsCompleted);
        },
        nullptr);
}

void RVAddMoreBallsManager::ButtonInterStepMultBallsClicked() {
    Ref<RVAddMoreBallsManager> self = this;
    Tavlor::ShowRewardedVideo(
        [self](bool IsCompleted) {
            if (self) self->OnInterStepReward(IsCompleted);
        },
        nullptr);
}

void RVAddMoreBallsManager::OnBeginingReward(bool IsCompleted) {
    if (!IsCompleted) {
        Hide();
        DeleteOfferEffect();
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) player->CanGrabExtraBalls();
    if (LevelManager* level = LevelManager::Instance()) level->AddMoreBalls(m_NbrBallsAdded, false);
    Debug::Log(Format("Start-of-level offer: {0} balls added to the first cup", m_NbrBallsAdded));
    DeleteOfferEffect();
    StartCoroutine(UnlockEffect());
}

void RVAddMoreBallsManager::OnInterStepReward(bool IsCompleted) {
    if (!IsCompleted) {
        // The game stays Paused: the resume control goes on.
        if (m_RVAddMoreBallsView) m_RVAddMoreBallsView->HideInterStepMultBalls();
        DeleteOfferEffect();
        return;
    }
    BallBucket* cup = HeldCup();
    const int balls = cup ? cup->NbBallInsideBuffer : 0;
    // The balls already in the cup count as the first share, so 40 balls at x3 add 80 and make
    // 120. The count is read before AddMoreBalls, and with no cup nothing is added.
    const int added = balls * (m_Multiplicator - 1);
    if (PlayerController* player = PlayerController::Instance()) player->CanGrabExtraBalls();
    if (LevelManager* level = LevelManager::Instance()) level->AddMoreBalls(added, true);
    Debug::Log(Format("Between-steps offer: {0} balls x{1}, {2} added", balls, m_Multiplicator, added));
    StartCoroutine(UnlockEffect());
    // Also hides the pair and deletes the offer effect, which is why this path does not do so
    // itself.
    ResumeGame();
}

void RVAddMoreBallsManager::ResumeGame() {
    GeneralManager* general = GeneralManager::Instance();
    // Only a pause goes back to play (a stray press after the level ended does nothing).
    if (general && general->State() == GameState::Paused) general->SetState(GameState::Playing);
    if (m_RVAddMoreBallsView) m_RVAddMoreBallsView->HideInterStepMultBalls();
    DeleteOfferEffect();
}

void RVAddMoreBallsManager::OnGameStart() {
    DeleteOfferEffect();
    Hide();
}

// Covers both stages of the effect, the coroutine still waiting and the sparkles already created,
// and does nothing when neither exists.
void RVAddMoreBallsManager::DeleteOfferEffect() {
    if (m_OfferEffectRoutine) StopCoroutine(m_OfferEffectRoutine);
    m_OfferEffectRoutine = {};
    if (GameObject* fx = m_FxOfferCreated.get()) Object::Destroy(fx);
    m_FxOfferCreated = nullptr;
}

Routine RVAddMoreBallsManager::OfferEffect(float delay) {
    co_await WaitForSeconds(delay);
    // The wait is over, so from here DeleteOfferEffect has to destroy the created object instead
    // of stopping the coroutine.
    m_OfferEffectRoutine = {};
    // The cup is looked up after the delay because the held one may have changed meanwhile. The
    // effect is placed at its position, not parented to it.
    BallBucket* cup = HeldCup();
    if (m_FxOffer && cup) m_FxOfferCreated = Instantiate(m_FxOffer, cup->transform()->position(), Quaternion::identity());
}

// The handle is not kept, so DeleteOfferEffect cannot cut the reward effect short. The sound plays
// even when there is no cup to burst over.
Routine RVAddMoreBallsManager::UnlockEffect() {
    co_await WaitForSeconds(kUnlockDelay);
    BallBucket* cup = HeldCup();
    if (m_FxUnlock && cup) Instantiate(m_FxUnlock, cup->transform()->position(), Quaternion::identity());
    LevelRunFeedback::Play(LevelSound::LevelPassed);
}
