// The pit-stop bar's star on the HUD: when a ball passes a bar in star mode,
// a star flies from the bar up to its socket under the HUD's gauge, turning
// twice on the way, and waits there; the win screen banks it (three stars)
// and flies them on from the socket to its counter.
#pragma once
#include "engine/core/Math.h"
#include "game/foundation/SingletonMB.h"

class Image;
class Transform;

class PitstopBarStarView : public SingletonMB<PitstopBarStarView> {
public:
    static constexpr float kFlightTime = 2.f;
    static constexpr int kPathResolution = 10;

    Image* _socket = nullptr;           // where the star rests
    Image* _star = nullptr;             // the flying star
    Transform* _animationSocket = nullptr;  // the point the flight bends through
    bool _starCollected = false;

    // Flies the star from `origin` (a world point of the level) to the socket.
    void AddStars(const Vector3& origin);
    bool IsStarCollected() const { return _starCollected; }
    // The socket on screen, in the screen canvases' space.
    Vector3 GetSocketPosition() const;
    void Disable();

    void Awake() override;
    void OnDestroy() override;

    static PitstopBarStarView* Create();
    static void RegisterGallery();
};
