/*
 * Injected pointer and key events wait in one static state object until BeginFrame folds them into
 * held state, edges, position and delta, which the getters return until the next frame. An event
 * injected in mid-frame therefore stays invisible until BeginFrame runs again. The scripted
 * pointer is pumped inside BeginFrame before the queue is read, so its due steps count in that
 * same frame. Getters and injectors go through Install first, which hooks the per-frame call into
 * the engine.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedPointer.h"

namespace {

struct RawEvent {
    enum class Type { Down, Move, Up, Key } type;
    Vector2 position;
    int key = 0;
};

struct InputState {
    std::vector<RawEvent> queued;  // injected, waiting for the next frame
    std::vector<PointerEvent> frameEvents;
    std::vector<int> keysDown;
    Vector2 position;
    Vector2 delta;
    bool held = false;
    bool downEdge = false;
    bool upEdge = false;
    bool anyKeyDown = false;
};

// Built on the first call, so it is ready even when another file's static initialiser injects an
// event.
InputState& S() {
    static InputState s;
    return s;
}

// Turns the queued events into this frame's input at the start of every frame.
class InputSystem final : public EngineSystem {
public:
    void OnFrameStart() override { Input::BeginFrame(); }
    void OnReset() override { Input::Reset(); }
};

void Queue(RawEvent e) {
    Input::Install();
    S().queued.push_back(e);
}

}  // namespace

void Input::Install() {
    static InputSystem system;
    static bool installed = false;
    if (installed) return;
    // Set before AddSystem, so a call back into Input from there returns at once. Reset leaves the
    // flag alone, as it lives outside InputState.
    installed = true;
    // Before everything else in the frame, so every later phase reads this frame's input.
    Engine::AddSystem(&system, -1000);
}

void Input::InjectPointerDown(Vector2 p) { Queue({RawEvent::Type::Down, p}); }
void Input::InjectPointerMove(Vector2 p) { Queue({RawEvent::Type::Move, p}); }
void Input::InjectPointerUp(Vector2 p) { Queue({RawEvent::Type::Up, p}); }
void Input::InjectKeyDown(int keycode) { Queue({RawEvent::Type::Key, {}, keycode}); }

void Input::BeginFrame() {
    Install();
    ScriptedPointer::Pump();
    InputState& s = S();
    const Vector2 start = s.position;
    s.frameEvents.clear();
    s.keysDown.clear();
    s.downEdge = s.upEdge = s.anyKeyDown = false;

    // Keys all count now; pointer events up to the second press/release
    // transition, which waits for the next frame with everything behind it.
    std::vector<RawEvent> later;
    // Queued Down, Up: the first pass takes the Down and holds the Up back, and the next frame's
    // pass applies it with held still true.
    bool transitioned = false;
    for (const RawEvent& e : s.queued) {
        if (e.type == RawEvent::Type::Key) {
            s.keysDown.push_back(e.key);
            s.anyKeyDown = true;
            continue;
        }
        // Once one pointer event waits, those behind it wait too, even plain moves, or a move made
        // after the release would be applied before it.
        if (!later.empty()) { later.push_back(e); continue; }
        // A press while already held or a release while up (a lost event of
        // the backend) changes nothing but the position.
        bool transition = (e.type == RawEvent::Type::Down && !s.held) || (e.type == RawEvent::Type::Up && s.held);
        // At most one transition passes per frame, so downEdge and upEdge are not set together.
        if (transition && transitioned) { later.push_back(e); continue; }
        s.position = e.position;
        PointerEvent::Type t = PointerEvent::Type::Move;
        if (transition) {
            transitioned = true;
            if (e.type == RawEvent::Type::Down) {
                s.held = true;
                s.downEdge = true;
                // Counts for anyKeyDown, but adds nothing to keysDown, so GetKeyDown does not see
                // a press.
                s.anyKeyDown = true;
                t = PointerEvent::Type::Down;
            } else {
                s.held = false;
                s.upEdge = true;
                t = PointerEvent::Type::Up;
            }
        }
        s.frameEvents.push_back({t, e.position});
    }
    // Replaced after the loop, which iterates over this vector.
    s.queued = std::move(later);
    s.delta = s.position - start;
}

bool Input::GetMouseButtonDown(int button) { Install(); return button == 0 && S().downEdge; }
bool Input::GetMouseButton(int button) { Install(); return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { Install(); return button == 0 && S().upEdge; }
Vector2 Input::mousePosition() { Install(); return S().position; }
Vector2 Input::pointerDelta() { Install(); return S().delta; }

int Input::touchCount() {
    Install();
    // held is already false in the release frame, so upEdge keeps the touch alive for it.
    return (S().held || S().upEdge) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Install();
    const InputState& s = S();
    Touch t;
    // The default Touch has phase Began, so callers must check touchCount before trusting the
    // phase.
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.position;
    t.deltaPosition = s.delta;
    // Edges outrank movement: a press that also jumps 50 pixels reports Began, with the jump in
    // deltaPosition.
    if (s.downEdge) t.phase = TouchPhase::Began;
    else if (s.upEdge) t.phase = TouchPhase::Ended;
    else if (s.delta != Vector2::zero()) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::anyKeyDown() { Install(); return S().anyKeyDown; }

bool Input::GetKeyDown(int keycode) {
    Install();
    const auto& k = S().keysDown;
    return std::find(k.begin(), k.end(), keycode) != k.end();
}

const std::vector<PointerEvent>& Input::frameEvents() { Install(); return S().frameEvents; }

void Input::Reset() {
    S() = InputState{};
    ScriptedPointer::Clear();
}
