/*
 * Shows a pit-stop star travelling from a point in the level to a socket on the HUD. The level
 * reaches the view through the static hook PitstopBar::FlyStar, which Awake fills and OnDestroy
 * empties. A call lands in AddStars, which records the star as collected, converts the world point
 * to screen space and starts two tweens of equal length, one for the path and one for the spin.
 * The socket's position serves both as the end of that flight and as the answer of
 * GetSocketPosition, so a later flight can start where this one ended.
 */
#include "game/ui/PitstopBarStarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"
#include "game/gameplay/obstacles/PitstopBar.h"
#include "game/services/HapticManager.h"

namespace {
// Shared by the socket and the star, so the landed star covers its empty outline exactly.
constexpr float kStarSize = 130.f;
}

PitstopBarStarView* PitstopBarStarView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas("PitstopBarStarView", SortingOrders::Hud);
    auto* view = canvas->gameObject()->AddComponent<PitstopBarStarView>();
    // The socket under the HUD's star gauge, at its right end; the flight
    // bends through a point left of the screen's middle.
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {}});
    // The safe area fills its one child; the socket hangs in that child.
    RectTransform* frame = UIBuilder::Element(area->transform(), "Frame");
    view->_socket = UIBuilder::Image(frame, {.name = "Socket", .sprite = "icon_star_empty", .style = "StarOff",
                                            .size = {kStarSize, kStarSize}, .raycastTarget = false, .anchor = {1.f, 1.f},
                                            .position = {-110.f, -330.f}});
    // Both anchors are the same fraction of the frame, so the bend scales with the screen: on a
    // frame 1000 units wide it sits 300 from the left edge.
    RectTransform* bend = UIBuilder::Element(frame->transform(), "AnimationSocket", {10.f, 10.f});
    bend->SetAnchorMin(Vector2(0.3f, 0.55f));
    bend->SetAnchorMax(Vector2(0.3f, 0.55f));
    view->_animationSocket = bend->transform();
    // Hangs from the canvas rather than the safe area's frame, since AddStars places it by screen
    // position.
    view->_star = UIBuilder::Image(canvas, {.name = "Star", .sprite = "icon_star", .style = "StarOn",
                                            .size = {kStarSize, kStarSize}, .raycastTarget = false});
    return view;
}

void PitstopBarStarView::Awake() {
    if (_socket) _socket->gameObject()->SetActive(false);
    if (_star) _star->gameObject()->SetActive(false);
    // The level run's bars fly their star through this view.
    Ref<PitstopBarStarView> self = this;
    // The hook can outlive the view, so it holds a Ref and checks it at each call instead of
    // keeping a bare pointer.
    PitstopBar::FlyStar = [self](const Vector3& origin) {
        if (self) self->AddStars(origin);
    };
}

// The hook is a single static slot: an old view has to be destroyed before a new one wakes, or
// this would clear the new view's hook.
void PitstopBarStarView::OnDestroy() { PitstopBar::FlyStar = nullptr; }

void PitstopBarStarView::AddStars(const Vector3& origin) {
    // Set before the null checks, so the star counts as collected even when there is no picture to
    // fly.
    _starCollected = true;
    if (!_star || !_socket || !_animationSocket) return;
    _socket->gameObject()->SetActive(true);
    Vector3 from = origin;
    // Without a main camera the origin is used as a screen point unchanged.
    if (Camera* cam = Camera::main()) from = cam->WorldToScreenPoint(origin);
    // Drops the camera depth, keeping the star in the same z = 0 plane as the path points below.
    from.z = 0.f;
    Transform* star = _star->transform();
    _star->gameObject()->SetActive(true);
    star->SetPosition(from);
    star->SetLocalEulerAngles(Vector3::zero());
    const Vector3 bend = _animationSocket->position();
    const Vector3 socket = _socket->transform()->position();
    // The path starts where the star is (the bar), through the bend to the socket.
    Tween::Path(star, {Vector3(bend.x, bend.y, 0.f), Vector3(socket.x, socket.y, 0.f)}, kFlightTime,
                PathType::CatmullRom, kPathResolution)
        .SetEase(Ease::InOutQuad)
        .OnComplete([] { HapticManager::ImpactLight(); });
    // 720 degrees is two full turns, ending upright. FastBeyond360 is needed because a
    // shortest-way rotation would treat 720 as 0 and not turn. Time and ease match the path, so
    // both stop together.
    Tween::Rotate(star, Vector3(0.f, 0.f, 720.f), kFlightTime, RotateMode::FastBeyond360).SetEase(Ease::InOutQuad);
}

// Gives the zero vector when there is no socket.
Vector3 PitstopBarStarView::GetSocketPosition() const {
    return _socket ? _socket->transform()->position() : Vector3::zero();
}

// Hides the pictures only: _starCollected keeps its value, so IsStarCollected still answers as
// before.
void PitstopBarStarView::Disable() {
    if (_star) _star->gameObject()->SetActive(false);
    if (_socket) _socket->gameObject()->SetActive(false);
}

void PitstopBarStarView::RegisterGallery() {
    GalleryRegistry::Register("PitstopBarStarView", {{"", [](std::string& error) {
                                                          PitstopBarStarView* view = Instance();
                                                          if (!view) {
                                                              error = "the game scene has no pit-stop star view";
                                                              return false;
                                                          }
                                                          // Leaving a bar on the first step's right side,
                                                          // held there: the offscreen renderer drops
                                                          // turned pictures, and the star turns in flight.
                                                          view->AddStars(Vector3(4.f, -27.f, 0.f));
                                                          if (view->_star) Tweens::Kill(view->_star->transform());
                                                          return true;
                                                      }}});
}
