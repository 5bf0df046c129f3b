// Timed sequences as C++20 coroutines, owned by a component:
//
//   Routine GameManager::WaitThenNext() {
//       co_await WaitForSeconds(0.5f);     // game time, follows the time scale
//       co_await WaitForSecondsRealtime(3); // real time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return m_Ready; });
//       co_await OtherRoutine();            // runs it and waits for its end
//   }
//   StartCoroutine(WaitThenNext());
//
// A routine runs at once up to its first wait, then resumes after the
// frame's Update once its wait is over. Write routines as member functions
// (never as capturing lambdas): the frame keeps `this`, not the captures.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's C++ library (libc++ 13) has the coroutine types only
// under std::experimental; the compiler's support is the same.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <functional>
#include <memory>
#include <utility>

class Component;

struct WaitForSeconds { float seconds; explicit WaitForSeconds(float s) : seconds(s) {} };
struct WaitForSecondsRealtime { float seconds; explicit WaitForSecondsRealtime(float s) : seconds(s) {} };
struct WaitFrames { int frames; explicit WaitFrames(int n) : frames(n) {} };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {} };
struct WaitWhile { std::function<bool()> condition; explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {} };

struct CoroutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); m_Handle = std::exchange(o.m_Handle, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }
    Handle Release() { return std::exchange(m_Handle, {}); }
    bool valid() const { return static_cast<bool>(m_Handle); }

private:
    void Destroy() { if (m_Handle) { m_Handle.destroy(); m_Handle = {}; } }
    Handle m_Handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Frames, GameTime, RealTime, Until, While, Child } kind = Kind::Frame;
    int frames = 0;           // frame count at which to resume
    double until = 0.0;       // time at which to resume
    std::function<bool()> condition;
    std::shared_ptr<CoroutineState> child;
};

struct Routine::promise_type {
    RoutineWait wait;
    CoroutineState* state = nullptr;  // set when started

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitFrames w);
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(Routine child);
};

// Bookkeeping of one started routine.
struct CoroutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool stopped = false;
    bool running = false;
    bool done = false;
};

// Returned by StartCoroutine; empty once the routine has ended.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineState> s) : m_State(std::move(s)) {}
    bool running() const { auto s = m_State.lock(); return s && !s->done && !s->stopped; }
    explicit operator bool() const { return running(); }
    std::shared_ptr<CoroutineState> lock() const { return m_State.lock(); }

private:
    std::weak_ptr<CoroutineState> m_State;
};

// The scheduler of every routine; the engine ticks it once a frame.
class CoroutineScheduler {
public:
    static CoroutineHandle Start(Component* owner, Routine routine);
    static void Stop(const CoroutineHandle& h);
    static void StopAll(Component* owner);
    static void Tick();
    static int ActiveCount();
    static void Clear();  // destroys every routine (engine reset)
};
