/*
 * Carries balls through a side pipe and keeps a list of those inside. The start and end points
 * raise events that Start connects to OnInteracted and OnFinishInteracted; both mark the ball
 * hidden in m_InPipe and run HideAndShow, which teleports it, waits and shows it again. An entry
 * pairs a ball with its m_ServeCount, so a pooled ball served again is not taken for the earlier
 * one. Physics layers follow the journey: PipeBall from the mouth on, the normal ball layer from
 * the pipe's end.
 */
#include "game/gameplay/obstacles/PitStopController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TrailRenderer.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/obstacles/Multiplicator.h"
#include "game/gameplay/obstacles/ObstacleVisual2D.h"
#include "game/gameplay/obstacles/PitStopDisablePoint.h"
#include "game/gameplay/obstacles/PitStopEndPoint.h"
#include "game/gameplay/obstacles/PitStopLayers.h"
#include "game/gameplay/obstacles/PitStopStarCollectible.h"
#include "game/gameplay/obstacles/PitStopStartPoint.h"
#include "game/level/LevelStep.h"
#include "game/publishing/Tavlor.h"

namespace {
// Kept as references, so an engine reset that frees the scene leaves none dangling.
std::vector<Ref<PitStopController>>& Live() {
    // One list shared by all controllers: Awake adds to it, OnDestroy removes, and BallsInPipes
    // sums over it.
    static std::vector<Ref<PitStopController>> live;
    return live;
}
constexpr float kGateWidth = 1.4f;
constexpr float kGateHeight = 1.1f;
}  // namespace

int PitStopController::BallsInPipes() {
    int n = 0;
    for (const Ref<PitStopController>& c : Live())
        if (c) n += c->BallsInPipe();
    return n;
}

void PitStopController::Awake() {
    PitStopLayers::Apply();
    auto& live = Live();
    // Drops references whose controller is gone before adding this one.
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<PitStopController>& c) { return !c; }), live.end());
    live.push_back(Ref<PitStopController>(this));
}

void PitStopController::OnDestroy() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Ref<PitStopController>& c) { return !c || c.get() == this; }),
               live.end());
}

void PitStopController::Start() {
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    if (_startPoint) _startPoint->_onInteracted.Add(this, [this](Ball* b) { OnInteracted(b); });
    if (_endPoint) _endPoint->_onInteracted.Add(this, [this](Ball* b) { OnFinishInteracted(b); });
    if (_disableEntrance) {
        _disableEntrance->_onInteracted.Add(this, [this](Ball* b) { OnIgnored(b); });
        // A ball under an open mouth, or one falling while the mouth's advert
        // plays, has not passed the pit stop by.
        Ref<PitStopController> self = this;
        // Captures a Ref instead of this, so a call after the controller is destroyed returns
        // false.
        _disableEntrance->m_CountsAsIgnored = [self] {
            return self && self->_startPoint && !self->_startPoint->addShown && !self->_startPoint->IsAdPending();
        };
    }
    if (_multiplier) {
        // The pipe's gate fills the pipe: no room is kept for walls beside it.
        if (auto* look = dynamic_cast<ObstacleVisual2D*>(_multiplier->m_objectVisual)) look->m_inset = 0.f;
        // Its look's colour draw is not the level's: the global source is
        // left as it was, so a pit stop changes no other draw of the run.
        const RandomGenerator saved = Random::Gen();
        _multiplier->Init(kGateWidth, kGateHeight, nullptr, false);
        Random::Gen() = saved;
        // Comes after Init so that the configured multiplier is the number applied last.
        _multiplier->ForceInit(config.MultiplierValue);
        // The balls the pipe's gate makes stay in the pipe.
        Ref<PitStopController> self = this;
        _multiplier->m_OnBallCreated = [self](Ball* created) {
            if (!self || !created) return;
            // A created ball starts out inside the pipe, so it needs the pipe layer to meet the
            // pipe's walls and end, and a visible entry to be counted at once.
            created->gameObject()->SetLayer(PitStopLayers::PipeBall());
            self->Track(created, false);
        };
    }
    for (PitStopStarCollectible* star : _stars)
        if (star) star->SetStarAmount(config.StarAmount);
    // The balls come back over the cup that receives this step's balls,
    // which hangs at the step's foot.
    if (_ballEndTransport) {
        // Used when no parent has a LevelStep: a pivot at y 10 gives a foot of -9, and balls
        // return at -5.
        float foot = transform()->position().y - kPipeLength;
        for (Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* step = t->gameObject()->GetComponent<LevelStep>()) {
                foot = step->m_PosYMin;
                break;
            }
        _ballEndTransport->SetPosition(Vector3(0.f, foot + kAboveReceivingCup, 0.f));
    }
    RefreshDisplay();
}

bool PitStopController::IsAvailable() const {
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    // Once opened it stays available, even if no further advert is ready.
    if (_startPoint && _startPoint->addShown) return true;
    return config.Free || (config.UseRV && Tavlor::IsRewardedVideoAvailable()) ||
           (config.UseFS && Tavlor::IsInterstitialAvailable());
}

// Shows the open signs or the unavailable ones, never both, and neither once Ignored is set. Runs
// every frame because advert availability can change at any time.
void PitStopController::RefreshDisplay() {
    const bool available = IsAvailable();
    for (GameObject* g : _pipeStartArea)
        if (g) g->SetActive(available && !Ignored);
    for (GameObject* g : _pipeUnavailable)
        if (g) g->SetActive(!available && !Ignored);
    if (_videoBadge) {
        const bool open = _startPoint && _startPoint->addShown;
        _videoBadge->SetActive(!RemoteConfigLoader::PitStopConfig.Free && !open);
    }
}

void PitStopController::Update() {
    RefreshDisplay();
    // A ball taken out of play in the pipe (a reload of the pool, a skin
    // change) no longer holds the step.
    m_InPipe.erase(std::remove_if(m_InPipe.begin(), m_InPipe.end(),
                                  [](const Travel& t) { return !t.hidden && !Ball::IsSameBallInPlay(t.ball.get(), t.serve); }),
                   m_InPipe.end());
}

// Matches the ball and its current serve, so an entry left from an earlier serve is not found. A
// null ball finds nothing.
PitStopController::Travel* PitStopController::Find(const Ball* ball) {
    for (Travel& t : m_InPipe)
        if (t.ball.get() == ball && ball && t.serve == ball->m_ServeCount) return &t;
    return nullptr;
}

// Ignores the serve and removes every entry for the ball. With null it clears the entries whose
// ball no longer exists.
void PitStopController::Forget(const Ball* ball) {
    m_InPipe.erase(std::remove_if(m_InPipe.begin(), m_InPipe.end(), [ball](const Travel& t) { return t.ball.get() == ball; }),
                   m_InPipe.end());
}

// Updates the existing entry if there is one, so a ball is not counted twice in the same serve.
void PitStopController::Track(Ball* ball, bool hidden) {
    if (Travel* t = Find(ball)) {
        t->hidden = hidden;
        return;
    }
    m_InPipe.push_back({Ref<Ball>(ball), ball->m_ServeCount, hidden});
}

void PitStopController::OnInteracted(Ball* ball) {
    // A ball already tracked is turned away, so touching the mouth again cannot start a second
    // trip.
    if (!ball || !_ballStartTransport || Find(ball)) return;
    PlayerPrefs::SetString("Used_PitStop", "true");
    ball->gameObject()->SetLayer(PitStopLayers::PipeBall());
    Track(ball, true);
    StartCoroutine(HideAndShow(Ref<Ball>(ball), ball->m_ServeCount, _ballStartTransport->position(), true));
}

void PitStopController::OnFinishInteracted(Ball* ball) {
    if (!ball || !_ballEndTransport) return;
    Travel* t = Find(ball);
    // Already on its way out: a repeated contact must not start a second coroutine. A ball without
    // an entry is still accepted and gets one below.
    if (t && t->hidden) return;
    BallManager* balls = BallManager::Instance();
    ball->gameObject()->SetLayer(balls ? balls->BallLayer() : 9);
    Track(ball, true);
    StartCoroutine(HideAndShow(Ref<Ball>(ball), ball->m_ServeCount, _ballEndTransport->position(), false));
}

void PitStopController::OnIgnored(Ball* /*ball*/) { Ignored = true; }

// Position and trails are dealt with before the ball is switched off, so it reappears at the
// target without a streak across the level. The routine runs on the controller, and the ball is
// held by Ref because it may disappear during the wait.
Routine PitStopController::HideAndShow(Ref<Ball> ball, int serve, Vector3 to, bool intoPipe) {
    if (!ball) co_return;
    ball->SetVelocity(Vector2::zero());
    ball->transform()->SetPosition(Vector3(to.x, to.y, 0.f));
    for (TrailRenderer* trail : ball->m_TrailRenderers)
        if (trail) trail->Clear();
    ball->gameObject()->SetActive(false);
    co_await WaitForSeconds(kTransportTime);
    Ball* b = ball.get();
    // The ball may have been returned to the pool or served again during the wait; it is then left
    // untouched and only its entry goes.
    if (!b || b->m_ServeCount != serve || b->m_PoolObjectState != ::PoolObjectState::Enabled) {
        Forget(b);
        co_return;
    }
    b->gameObject()->SetActive(true);
    b->SetVelocity(Vector2::zero());
    if (intoPipe) {
        // From here Update watches the entry and OnFinishInteracted will accept the ball.
        if (Travel* t = Find(b)) t->hidden = false;
    } else {
        // Back over the cup, the ball no longer counts as being in the pit stop.
        Forget(b);
    }
}
