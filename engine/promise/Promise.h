// Single-threaded promises: a value (or nothing) that arrives later, or an error.
//
//   Promise<> shown;                           // pending
//   shown.Then(this, [this] { return PlayIntro(); })   // promise-returning: waits for it
//        .Then([] { return 3; })                      // value-returning: Promise<int>
//        .Then([](int n) { Debug::Log(Format("{0}", n)); })
//        .Catch([](const PromiseError& e) { Debug::LogWarning(e.message()); });
//   shown.Resolve();
//
//   Promise<>::All({a, b, c}).Then(...);      // when every one has resolved
//   Promise<int>::All(ints)                   // Promise<std::vector<int>>
//   p.ThenAll([] { return std::vector<Promise<>>{...}; })
//
// Continuations run synchronously, on the main thread, the moment their
// promise settles (at once when it already has). A rejection flows down the
// chain to the first Catch. A continuation given an owner (`Then(this, ...)`)
// is dropped without being called once that owner has been destroyed; the
// rest of its chain then stays pending for ever, silently.
//
// A rejection nobody handles is logged as an error ("Unhandled promise
// rejection: <message>") when the last reference to that promise goes away,
// so the end of a chain without a Catch reports its failure exactly once.
//
// Promise<T> is a shared handle: copies refer to the same promise. A
// default-constructed promise is a new pending one.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

// Why a promise was rejected.
class PromiseError {
public:
    PromiseError() = default;
    PromiseError(std::string message) : m_Message(std::move(message)) {}
    PromiseError(const char* message) : m_Message(message ? message : "") {}
    const std::string& message() const { return m_Message; }

private:
    std::string m_Message;
};

template <class T = void>
class Promise;

namespace promise_detail {

enum class Status { Pending, Resolved, Rejected };

// Logs a rejection that no continuation took (called as its promise goes away).
void ReportUnhandled(const PromiseError& error);
// Logs a second Resolve or Reject of a settled promise (it is ignored).
void ReportSettledTwice(const char* what);

template <class T>
struct Storage {
    std::optional<T> value;
};
template <>
struct Storage<void> {};

template <class T>
struct State : Storage<T> {
    struct Handler {
        std::function<void(State&)> fn;
        std::shared_ptr<LifeToken> owner;  // null: no owner
    };

    Status status = Status::Pending;
    PromiseError error;
    bool handled = false;  // a continuation was attached: it takes the rejection
    std::vector<Handler> handlers;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (status == Status::Rejected && !handled) ReportUnhandled(error);
    }

    void Add(std::function<void(State&)> fn, const Object* owner) {
        handled = true;
        Handler h{std::move(fn), owner ? owner->Life() : nullptr};
        if (status == Status::Pending) {
            handlers.push_back(std::move(h));
            return;
        }
        if (h.owner && !h.owner->alive) return;
        h.fn(*this);
    }

    void Settle() {
        auto hs = std::move(handlers);  // a continuation may add more
        handlers.clear();
        for (auto& h : hs) {
            if (h.owner && !h.owner->alive) continue;
            h.fn(*this);
        }
    }
};

template <class R>
struct IsPromise : std::false_type {};
template <class U>
struct IsPromise<Promise<U>> : std::true_type {};

// The promise a continuation returning R gives: R itself when it is a
// promise, Promise<> for void, else Promise<R>.
template <class R>
struct ThenResult {
    using type = Promise<R>;
};
template <>
struct ThenResult<void> {
    using type = Promise<void>;
};
template <class U>
struct ThenResult<Promise<U>> {
    using type = Promise<U>;
};

// Calls fn with the value when it takes one, else with nothing.
template <class T, class F>
decltype(auto) CallWith(F& fn, State<T>& s) {
    if constexpr (std::is_void_v<T>) return fn();
    else if constexpr (std::is_invocable_v<F&, const T&>) return fn(*s.value);
    else return fn();
}

template <class T, class F>
struct ContinuationResult {
    using type = std::invoke_result_t<F&>;
};
template <class T, class F>
    requires(!std::is_void_v<T> && std::is_invocable_v<F&, const T&>)
struct ContinuationResult<T, F> {
    using type = std::invoke_result_t<F&, const T&>;
};

}  // namespace promise_detail

template <class T>
class Promise {
public:
    using ValueType = T;
    using State = promise_detail::State<T>;

    Promise() : m_State(std::make_shared<State>()) {}

    // ---- Settling (once; later calls are ignored with a warning) ----
    template <class U = T>
        requires(!std::is_void_v<U>)
    void Resolve(U value) {
        if (!Pending("Resolve")) return;
        m_State->value = std::move(value);
        m_State->status = promise_detail::Status::Resolved;
        m_State->Settle();
    }
    template <class U = T>
        requires std::is_void_v<U>
    void Resolve() {
        if (!Pending("Resolve")) return;
        m_State->status = promise_detail::Status::Resolved;
        m_State->Settle();
    }
    void Reject(PromiseError error) {
        if (!Pending("Reject")) return;
        m_State->error = std::move(error);
        m_State->status = promise_detail::Status::Rejected;
        m_State->Settle();
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Promise Resolved(U value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    template <class U = T>
        requires std::is_void_v<U>
    static Promise Resolved() {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(PromiseError error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    // ---- State ----
    bool IsPending() const { return m_State->status == promise_detail::Status::Pending; }
    bool IsResolved() const { return m_State->status == promise_detail::Status::Resolved; }
    bool IsRejected() const { return m_State->status == promise_detail::Status::Rejected; }
    // The value of a resolved promise (only then).
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& value() const { return *m_State->value; }
    const PromiseError& error() const { return m_State->error; }
    bool operator==(const Promise& o) const { return m_State == o.m_State; }

    // ---- Continuations ----
    // Runs `fn` with the value once resolved. What fn returns decides the
    // result: nothing gives Promise<>, a promise is waited for, any other
    // value gives Promise<value type>. A rejection skips fn and flows on.
    template <class F>
    auto Then(F&& fn) const {
        return Then(nullptr, std::forward<F>(fn));
    }
    template <class F>
    auto Then(const Object* owner, F&& fn) const {
        using Fn = std::decay_t<F>;
        using R = std::decay_t<typename promise_detail::ContinuationResult<T, Fn>::type>;
        using Out = typename promise_detail::ThenResult<R>::type;
        Out out;
        m_State->Add(
            [fn = Fn(std::forward<F>(fn)), out](State& s) mutable {
                if (s.status == promise_detail::Status::Rejected) {
                    out.Reject(s.error);
                    return;
                }
                try {
                    if constexpr (std::is_void_v<R>) {
                        promise_detail::CallWith<T>(fn, s);
                        out.Resolve();
                    } else if constexpr (promise_detail::IsPromise<R>::value) {
                        R inner = promise_detail::CallWith<T>(fn, s);
                        inner.Forward(out);
                    } else {
                        out.Resolve(promise_detail::CallWith<T>(fn, s));
                    }
                } catch (const std::exception& e) {
                    out.Reject(PromiseError(e.what()));
                } catch (...) {
                    out.Reject(PromiseError("unknown exception in a promise continuation"));
                }
            },
            owner);
        return out;
    }

    // Runs `fn` with the error once rejected. A handler returning nothing
    // gives Promise<> (resolved after the handler, or when this resolves);
    // one returning a T recovers: Promise<T> resolved with that value.
    template <class F>
    auto Catch(F&& fn) const {
        return Catch(nullptr, std::forward<F>(fn));
    }
    template <class F>
    auto Catch(const Object* owner, F&& fn) const {
        using Fn = std::decay_t<F>;
        using R = std::decay_t<std::invoke_result_t<Fn&, const PromiseError&>>;
        using Out = std::conditional_t<std::is_void_v<R>, Promise<void>, Promise<T>>;
        Out out;
        m_State->Add(
            [fn = Fn(std::forward<F>(fn)), out](State& s) mutable {
                if (s.status == promise_detail::Status::Resolved) {
                    if constexpr (std::is_void_v<R> || std::is_void_v<T>) out.Resolve();
                    else out.Resolve(*s.value);
                    return;
                }
                try {
                    if constexpr (std::is_void_v<R>) {
                        fn(s.error);
                        out.Resolve();
                    } else {
                        out.Resolve(fn(s.error));
                    }
                } catch (const std::exception& e) {
                    out.Reject(PromiseError(e.what()));
                } catch (...) {
                    out.Reject(PromiseError("unknown exception in a promise handler"));
                }
            },
            owner);
        return out;
    }

    // Runs `fn` whatever happens; the result settles like this promise.
    template <class F>
    Promise Finally(F&& fn) const {
        return Finally(nullptr, std::forward<F>(fn));
    }
    template <class F>
    Promise Finally(const Object* owner, F&& fn) const {
        using Fn = std::decay_t<F>;
        Promise out;
        m_State->Add(
            [fn = Fn(std::forward<F>(fn)), out](State& s) mutable {
                try {
                    fn();
                } catch (const std::exception& e) {
                    out.Reject(PromiseError(e.what()));
                    return;
                }
                if (s.status == promise_detail::Status::Rejected) out.Reject(s.error);
                else if constexpr (std::is_void_v<T>) out.Resolve();
                else out.Resolve(*s.value);
            },
            owner);
        return out;
    }

    // Once resolved, `fn` returns a list of promises; the result resolves
    // when all of them have (with their values for typed ones).
    template <class F>
    auto ThenAll(F&& fn) const {
        return ThenAll(nullptr, std::forward<F>(fn));
    }
    template <class F>
    auto ThenAll(const Object* owner, F&& fn) const {
        using Fn = std::decay_t<F>;
        using List = std::decay_t<typename promise_detail::ContinuationResult<T, Fn>::type>;
        using Inner = typename List::value_type;
        return Then(owner, [fn = Fn(std::forward<F>(fn))](auto&&... v) mutable { return Inner::All(fn(v...)); });
    }

    // Resolves when every promise of the list has resolved (at once for an
    // empty list); rejects with the first rejection.
    static auto All(std::vector<Promise> promises) {
        if constexpr (std::is_void_v<T>) {
            Promise<void> out;
            if (promises.empty()) {
                out.Resolve();
                return out;
            }
            auto remaining = std::make_shared<size_t>(promises.size());
            for (auto& p : promises) {
                p.m_State->Add(
                    [remaining, out](State& s) mutable {
                        if (!out.IsPending()) return;
                        if (s.status == promise_detail::Status::Rejected) out.Reject(s.error);
                        else if (--*remaining == 0) out.Resolve();
                    },
                    nullptr);
            }
            return out;
        } else {
            Promise<std::vector<T>> out;
            if (promises.empty()) {
                out.Resolve(std::vector<T>{});
                return out;
            }
            struct Gather {
                std::vector<std::optional<T>> values;
                size_t remaining;
            };
            auto g = std::make_shared<Gather>();
            g->values.resize(promises.size());
            g->remaining = promises.size();
            for (size_t i = 0; i < promises.size(); ++i) {
                promises[i].m_State->Add(
                    [g, out, i](State& s) mutable {
                        if (!out.IsPending()) return;
                        if (s.status == promise_detail::Status::Rejected) {
                            out.Reject(s.error);
                            return;
                        }
                        g->values[i] = *s.value;
                        if (--g->remaining == 0) {
                            std::vector<T> values;
                            values.reserve(g->values.size());
                            for (auto& v : g->values) values.push_back(std::move(*v));
                            out.Resolve(std::move(values));
                        }
                    },
                    nullptr);
            }
            return out;
        }
    }

private:
    template <class U>
    friend class Promise;

    bool Pending(const char* what) const {
        if (m_State->status == promise_detail::Status::Pending) return true;
        promise_detail::ReportSettledTwice(what);
        return false;
    }

    // Settles `out` as this one settles.
    void Forward(Promise out) const {
        m_State->Add(
            [out](State& s) mutable {
                if (s.status == promise_detail::Status::Rejected) out.Reject(s.error);
                else if constexpr (std::is_void_v<T>) out.Resolve();
                else out.Resolve(*s.value);
            },
            nullptr);
    }

    std::shared_ptr<State> m_State;
};
