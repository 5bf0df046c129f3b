// A bus of notifications keyed by their type: whoever fires a signal does not
// need to know who listens.
//
//   struct LevelWon { int level; };
//   SignalBus::Subscribe(this, &WinScreen::OnLevelWon);   // void OnLevelWon(const LevelWon&)
//   SignalBus::Fire(LevelWon{12});
//   SignalBus::Unsubscribe(this, &WinScreen::OnLevelWon);
//
// Subscribers are called in the order they subscribed, with the signal as
// their only argument. A subscriber whose object has been destroyed is
// dropped without being called. Subscribing and unsubscribing while a signal
// is being fired is allowed (a new subscriber hears the next one).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class SignalBus {
public:
    // Appends a subscriber; subscribing twice means being called twice.
    template <class TSignal, class C>
    static void Subscribe(C* target, void (C::*method)(const TSignal&)) {
        if (target) Channel<TSignal>().Add(target, method);
    }
    // A callback whose life is bounded by `owner` (removed with UnsubscribeAll(owner)).
    template <class TSignal>
    static void Subscribe(const Object* owner, std::function<void(const TSignal&)> callback) {
        if (callback) Channel<TSignal>().Add(owner, std::move(callback));
    }

    // Removes every subscription of this target and method.
    template <class TSignal, class C>
    static void Unsubscribe(C* target, void (C::*method)(const TSignal&)) {
        if (auto* ch = FindChannel<TSignal>()) ch->Remove(target, method);
    }
    // Removes every subscription of this object, of every signal type.
    static void UnsubscribeAll(const void* target);

    // Calls every subscriber of the signal's type (nothing when there is none).
    template <class TSignal>
    static void Fire(const TSignal& signal) {
        if (auto* ch = FindChannel<TSignal>()) ch->Invoke(signal);
    }

    template <class TSignal>
    static int SubscriberCount() {
        auto* ch = FindChannel<TSignal>();
        return ch ? ch->Count() : 0;
    }

    // Forgets every subscriber (tests, shutdown).
    static void Clear();

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual void RemoveAll(const void* target) = 0;
    };
    template <class TSignal>
    struct TypedChannel final : ChannelBase {
        Event<const TSignal&> event;
        void RemoveAll(const void* target) override { event.RemoveAll(target); }
    };

    static std::map<std::type_index, std::unique_ptr<ChannelBase>>& subscribers();

    template <class TSignal>
    static Event<const TSignal&>& Channel() {
        auto& slot = subscribers()[std::type_index(typeid(TSignal))];
        if (!slot) slot = std::make_unique<TypedChannel<TSignal>>();
        return static_cast<TypedChannel<TSignal>*>(slot.get())->event;
    }
    template <class TSignal>
    static Event<const TSignal&>* FindChannel() {
        auto& map = subscribers();
        auto it = map.find(std::type_index(typeid(TSignal)));
        return it == map.end() ? nullptr : &static_cast<TypedChannel<TSignal>*>(it->second.get())->event;
    }
};
