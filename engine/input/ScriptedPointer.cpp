/*
 * Steps wait in one first-in, first-out queue, and Pump feeds the due ones from its head into
 * Input's injection calls. Tap and Drag are built from the frame-based calls and place themselves
 * after the latest frame step queued so far.
 */
#include "engine/input/ScriptedPointer.h"

#include <algorithm>
#include <deque>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

struct Step {
    enum class Type { Down, Move, Up } type;
    Vector2 position;
    bool byTime = false;
    int frame = 0;
    double time = 0.0;
};

struct Script {
    std::deque<Step> steps;
    int lastFrame = 0;  // the latest frame a frame step was queued for
};

Script& S() {
    static Script s;
    return s;
}

void QueueFrame(Step::Type t, int frame, Vector2 p) {
    Input::Install();
    S().steps.push_back({t, p, false, frame, 0.0});
    S().lastFrame = std::max(S().lastFrame, frame);
}

// Leaves lastFrame alone, so a Tap queued after a timed step picks its frames without regard to
// that time, yet still waits behind it in the queue.
void QueueTime(Step::Type t, double time, Vector2 p) {
    Input::Install();
    S().steps.push_back({t, p, true, 0, time});
}

// At frame 10 with a step queued for frame 14 this gives 15; with an empty script, 11.
int NextFreeFrame() { return std::max(Time::frameCount() + 1, S().lastFrame + 1); }

}  // namespace

void ScriptedPointer::DownAtFrame(int f, Vector2 p) { QueueFrame(Step::Type::Down, f, p); }
void ScriptedPointer::MoveAtFrame(int f, Vector2 p) { QueueFrame(Step::Type::Move, f, p); }
void ScriptedPointer::UpAtFrame(int f, Vector2 p) { QueueFrame(Step::Type::Up, f, p); }
void ScriptedPointer::DownAtTime(double t, Vector2 p) { QueueTime(Step::Type::Down, t, p); }
void ScriptedPointer::MoveAtTime(double t, Vector2 p) { QueueTime(Step::Type::Move, t, p); }
void ScriptedPointer::UpAtTime(double t, Vector2 p) { QueueTime(Step::Type::Up, t, p); }

void ScriptedPointer::Tap(Vector2 pos, int holdFrames) {
    // Taken once, up front, because queuing the press raises lastFrame.
    int f = NextFreeFrame();
    DownAtFrame(f, pos);
    UpAtFrame(f + std::max(1, holdFrames), pos);
}

void ScriptedPointer::Drag(Vector2 from, Vector2 to, int frames) {
    frames = std::max(1, frames);
    int f = NextFreeFrame();
    DownAtFrame(f, from);
    // With f = 5 and frames = 30 the press is at 5, the moves at 6 to 35 and the release at 36.
    // The last move has i / frames = 1 and so lands on the target.
    for (int i = 1; i <= frames; ++i) MoveAtFrame(f + i, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
    UpAtFrame(f + frames + 1, to);
}

int ScriptedPointer::pendingSteps() { return static_cast<int>(S().steps.size()); }

void ScriptedPointer::Clear() { S() = Script{}; }

void ScriptedPointer::Pump() {
    auto& steps = S().steps;
    while (!steps.empty()) {
        const Step& s = steps.front();
        // The small tolerance lets a step run when rounding leaves the clock a hair short of its
        // time.
        bool due = s.byTime ? Time::realtimeSinceStartup() + 1e-9 >= s.time : Time::frameCount() >= s.frame;
        // A head that is not due blocks the steps behind it, even ones whose own time has passed.
        if (!due) break;
        switch (s.type) {
            case Step::Type::Down: Input::InjectPointerDown(s.position); break;
            case Step::Type::Move: Input::InjectPointerMove(s.position); break;
            case Step::Type::Up: Input::InjectPointerUp(s.position); break;
        }
        // Popped last, since s refers to the front element.
        steps.pop_front();
    }
}
