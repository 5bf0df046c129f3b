// A pointer driven by a script instead of a finger, for tests and the
// built-in player. Steps run in the order they were queued; each waits for
// its frame (Time::frameCount()) or its real time (Time::realtimeSinceStartup(),
// virtual when headless) and then goes through the same injection calls as
// the window's events, so everything downstream (UI buttons, the player's
// drag) sees a real press.
//
//   ScriptedPointer::Tap({540, 300});                  // press next frame, release the one after
//   ScriptedPointer::DownAtFrame(10, {100, 100});
//   ScriptedPointer::Drag({100, 500}, {400, 500}, 30); // press, 30 frames of moves, release
#pragma once
#include "engine/core/Math.h"

class ScriptedPointer {
public:
    // At a given frame: injected at the start of frame `frame`, or of the
    // first frame after it when that one has already begun.
    static void DownAtFrame(int frame, Vector2 pos);
    static void MoveAtFrame(int frame, Vector2 pos);
    static void UpAtFrame(int frame, Vector2 pos);
    // At a given real time, seconds since start.
    static void DownAtTime(double time, Vector2 pos);
    static void MoveAtTime(double time, Vector2 pos);
    static void UpAtTime(double time, Vector2 pos);

    // Relative to what is already queued: a tap presses on the next free
    // frame and releases `holdFrames` frames later (at least one).
    static void Tap(Vector2 pos, int holdFrames = 1);
    // Press at `from` on the next free frame, then one move per frame
    // towards `to` for `frames` frames, then release at `to` on the frame after.
    static void Drag(Vector2 from, Vector2 to, int frames);

    // Steps still waiting; idle() when the script has run out.
    static int pendingSteps();
    static bool idle() { return pendingSteps() == 0; }
    static void Clear();

    // Called by Input::BeginFrame: injects every step that is due, in order.
    static void Pump();
};
