// Multicast notification: listeners are called synchronously in the order
// they were added. Listeners can be added and removed while it is being
// raised: one added during Invoke is called from the next Invoke on, one
// removed during Invoke is not called any more. A listener whose owner object
// has been destroyed is dropped without being called.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId Add(Fn fn) { return AddImpl(std::move(fn), nullptr, nullptr, {}, 0); }

    // `owner` bounds the listener's life: once it is destroyed the listener goes.
    ListenerId Add(const Object* owner, Fn fn) { return AddImpl(std::move(fn), owner, owner, {}, 0); }

    // A member function, removable later with Remove(obj, &C::Method).
    template <class C>
    ListenerId Add(C* obj, void (C::*method)(Args...)) {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, C>) owner = obj;
        return AddImpl([obj, method](Args... a) { (obj->*method)(a...); }, owner, obj, key, sizeof method);
    }

    void Remove(ListenerId id) {
        for (auto& l : m_Listeners)
            if (l.id == id) l.removed = true;
        Compact();
    }

    template <class C>
    void Remove(C* obj, void (C::*method)(Args...)) {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        for (auto& l : m_Listeners)
            if (l.key == obj && l.methodSize == sizeof method && std::memcmp(l.method.data(), key.data(), sizeof method) == 0)
                l.removed = true;
        Compact();
    }

    // Removes every listener added with this owner or object.
    void RemoveAll(const void* owner) {
        for (auto& l : m_Listeners)
            if (l.key == owner) l.removed = true;
        Compact();
    }

    void Clear() {
        for (auto& l : m_Listeners) l.removed = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++m_Depth;
        size_t n = m_Listeners.size();  // listeners added from here on wait for the next Invoke
        for (size_t i = 0; i < n; ++i) {
            // Copy what we need: the vector may grow during the call.
            if (m_Listeners[i].removed) continue;
            if (m_Listeners[i].hasOwner) {
                auto life = m_Listeners[i].owner.lock();
                if (!life || !life->alive) { m_Listeners[i].removed = true; continue; }
            }
            Fn fn = m_Listeners[i].fn;
            fn(args...);
        }
        --m_Depth;
        Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

    // Listeners still registered (owners alive).
    int Count() const {
        int c = 0;
        for (auto& l : m_Listeners) {
            if (l.removed) continue;
            if (l.hasOwner) {
                auto life = l.owner.lock();
                if (!life || !life->alive) continue;
            }
            ++c;
        }
        return c;
    }

private:
    using MethodKey = std::array<char, 32>;
    struct Listener {
        ListenerId id;
        Fn fn;
        bool hasOwner;
        std::weak_ptr<LifeToken> owner;
        const void* key;
        MethodKey method;
        size_t methodSize;
        bool removed;
    };

    ListenerId AddImpl(Fn fn, const Object* owner, const void* key, MethodKey method, size_t methodSize) {
        static_assert(sizeof(void (Listener::*)()) <= sizeof(MethodKey));
        ListenerId id = ++m_NextId;
        Listener l{id, std::move(fn), owner != nullptr, {}, key, method, methodSize, false};
        if (owner) l.owner = owner->Life();
        m_Listeners.push_back(std::move(l));
        return id;
    }

    void Compact() {
        if (m_Depth > 0) return;
        std::erase_if(m_Listeners, [](const Listener& l) { return l.removed; });
    }

    std::vector<Listener> m_Listeners;
    ListenerId m_NextId = 0;
    int m_Depth = 0;
};
