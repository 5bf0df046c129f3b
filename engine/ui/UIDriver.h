// Drives the UI as a finger would, for tests, the built-in player and the
// gallery: a control is named by its path under a screen canvas
// ("WinView/Panel/Continue": the canvas object's name, then child names),
// checked to be on screen and free to touch, then tapped, pressed or dragged
// through the ScriptedPointer, so everything downstream sees a real touch.
//
//   std::string why;
//   if (!UIDriver::WaitUntilReady("LevelEndOverlay/Panel/Continue", 3.f, &why)) FAIL() << why;
//   UIDriver::Tap("LevelEndOverlay/Panel/Continue");     // press next frame, release the one after
//
// A control is ready when its object is active, its canvases enabled, every
// canvas group above it visible (alpha above 0), blocking ray casts and
// interactable, its own Selectable (if any) interactable, and a ray cast at
// its centre reaches it (nothing lies over it). A path that does not exist,
// or a control that is not ready, is refused with one message naming the
// path and what is wrong; the message is logged as an error when the caller
// does not ask for it.
#pragma once
#include <string>

#include "engine/core/Math.h"

class GameObject;

class UIDriver {
public:
    // The object at `path` (active or not), or null with `error` set.
    static GameObject* Find(const std::string& path, std::string* error = nullptr);
    // "" when the control at `path` can be touched now, else what is wrong.
    static std::string WhyNotReady(const std::string& path);
    static bool IsReady(const std::string& path) { return WhyNotReady(path).empty(); }
    // The centre of the control on screen, in pixels; false with `error` when
    // the path does not exist or the control is not on a visible canvas.
    static bool Centre(const std::string& path, Vector2& out, std::string* error = nullptr);

    // Runs headless frames of `frameStep` until the control is ready, for at
    // most `maxSeconds` of real time; false with the last reason when it
    // never became ready.
    static bool WaitUntilReady(const std::string& path, float maxSeconds, std::string* error = nullptr,
                               float frameStep = 1.f / 60.f);

    // A tap at the control's centre: press on the next free frame, release
    // `holdFrames` frames later.
    static bool Tap(const std::string& path, std::string* error = nullptr, int holdFrames = 1);
    // A press at the control's centre on the next frame, held until Release.
    static bool Press(const std::string& path, std::string* error = nullptr);
    // Lets go of the last Press where the pointer was pressed (or moved to).
    static void Release();
    // A press at the control's centre, one move a frame over `frames` frames
    // by `delta` pixels, then the release.
    static bool Drag(const std::string& path, Vector2 delta, int frames, std::string* error = nullptr);
};
