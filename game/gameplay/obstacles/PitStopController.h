// The pit stop: a side pipe by the right wall of a step. A ball that falls
// into its open mouth vanishes into the pipe, comes out at its top a second
// later, falls through the pipe's multiplier gate and star pick-ups, and at
// the pipe's end vanishes again to come back a second later over the
// receiving cup. How the mouth opens is the start point's business.
//
// A ball from the mouth until it is back over the cup (hidden or in the
// pipe) counts as moving for the level controller, so the step cannot end
// while it travels.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

class Ball;
class GameObject;
class Multiplicator;
class PitStopDisablePoint;
class PitStopEndPoint;
class PitStopStarCollectible;
class PitStopStartPoint;
class Transform;

class PitStopController : public Component {
public:
    // The template of the pipe's gate (a multiplier gate without the
    // interactive parts).
    static constexpr const char* kGateTemplate = "PitStopMultiplicator";
    // How far below the pivot the pipe ends (the foot of the obstacle band).
    static constexpr float kPipeLength = 19.f;
    // A ball vanishes this long at each end of the pipe.
    static constexpr float kTransportTime = 1.f;
    // Where the returning balls appear, above the receiving cup's rim.
    static constexpr float kAboveReceivingCup = 4.f;

    PitStopStartPoint* _startPoint = nullptr;
    PitStopDisablePoint* _disableEntrance = nullptr;
    PitStopEndPoint* _endPoint = nullptr;
    Transform* _ballStartTransport = nullptr;
    Transform* _ballEndTransport = nullptr;
    Multiplicator* _multiplier = nullptr;
    std::vector<GameObject*> _pipeStartArea;
    std::vector<GameObject*> _pipeUnavailable;
    std::vector<PitStopStarCollectible*> _stars;
    GameObject* _videoBadge = nullptr;  // on the open sign while opening needs an advert
    bool Ignored = false;

    // Whether the pit stop can be opened (or is open) now.
    bool IsAvailable() const;
    // Balls in this pit stop (hidden or in the pipe).
    int BallsInPipe() const { return static_cast<int>(m_InPipe.size()); }
    // Balls in every pit stop of the scene.
    static int BallsInPipes();

    void OnInteracted(Ball* ball);
    void OnFinishInteracted(Ball* ball);
    void OnIgnored(Ball* ball);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Travel {
        Ref<Ball> ball;
        int serve = 0;
        bool hidden = false;
    };
    Travel* Find(const Ball* ball);
    void Forget(const Ball* ball);
    void Track(Ball* ball, bool hidden);
    // Moves the ball to `to`, hides it for kTransportTime, shows it again.
    Routine HideAndShow(Ref<Ball> ball, int serve, Vector3 to, bool intoPipe);
    void RefreshDisplay();

    std::vector<Travel> m_InPipe;
};
