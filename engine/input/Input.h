// The player's input: one pointer (the mouse and a touch are the same
// finger) and key presses, read by game code once per frame.
//
// Writing side. The window's event pump (or the scripted pointer, or a test)
// injects raw events at any time with the Inject calls. They queue up and
// become the input of the next frame: Input::BeginFrame() runs at the start
// of every frame from the input system's OnFrameStart (registered on first
// use of Input, also headless), and turns the queued events into this
// frame's state and edges. The pump must NOT call BeginFrame itself; it only
// injects, before Engine::RunFrame.
//
// A frame sees at most one press edge and one release edge, in order: a
// press and a release that arrive between two frames (a quick tap) give a
// frame in which the press began and the next one in which it ended, so no
// game code that checks "down, else held, else up" misses either.
//
// Reading side, as game code expects:
//   Input::GetMouseButtonDown(0)  the pointer went down this frame
//   Input::GetMouseButton(0)      the pointer is held
//   Input::GetMouseButtonUp(0)    the pointer was released this frame
//   Input::mousePosition()        last pointer position, screen pixels, origin bottom-left, y up
//   Input::touchCount(), GetTouch(i)  the same pointer seen as a touch with a phase
//   Input::anyKeyDown()           any key or touch began this frame
// Only button 0 exists; other buttons always read false.
#pragma once
#include <vector>

#include "engine/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// One raw pointer event of the current frame, in arrival order (the UI's
// event dispatch replays them so a press and a move in one frame both count).
struct PointerEvent {
    enum class Type { Down, Move, Up } type = Type::Move;
    Vector2 position;
};

class Input {
public:
    // Injection (window event pump, scripted pointer, tests).
    static void InjectPointerDown(Vector2 screenPos);
    static void InjectPointerMove(Vector2 screenPos);
    static void InjectPointerUp(Vector2 screenPos);
    // `keycode` is the window backend's key code (ASCII for printable keys).
    static void InjectKeyDown(int keycode);

    // Clears the previous frame's edges and applies the queued events. Run by
    // the input system at the start of each frame; call it by hand only when
    // driving input without the engine loop.
    static void BeginFrame();

    // Pointer as a mouse.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Pointer movement since the previous frame, pixels.
    static Vector2 pointerDelta();

    // Pointer as a touch: one touch while the pointer is held, and in the
    // frame it was released (phase Ended).
    static int touchCount();
    static Touch GetTouch(int index);

    // Any key or touch began this frame.
    static bool anyKeyDown();
    static bool GetKeyDown(int keycode);

    // This frame's raw pointer events, in order.
    static const std::vector<PointerEvent>& frameEvents();

    // Registers the input system with the engine (idempotent; every Input
    // call does it, so nothing has to be wired for tests).
    static void Install();
    // Drops all state, queued events and the scripted pointer's script.
    static void Reset();
};
