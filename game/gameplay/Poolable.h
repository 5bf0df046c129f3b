// What an element of a Pool must offer: its state (the setter notifies the
// pool), its slot index and its scene object.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "game/gameplay/PoolObjectState.h"

class GameObject;

template <class T>
class Poolable {
public:
    using StateListener = std::function<void(T*, ::PoolObjectState, ::PoolObjectState)>;
    using RemovedListener = std::function<void(T*)>;

    virtual ~Poolable() = default;

    virtual ::PoolObjectState PoolObjectState() const = 0;
    // Raises OnPoolObjectStateChanged(element, new, old) when the value changes.
    virtual void SetPoolObjectState(::PoolObjectState state) = 0;
    // `owner` bounds the listener's life (the pool's owner).
    virtual ListenerId AddPoolObjectStateChangedListener(const Object* owner, StateListener fn) = 0;
    virtual void RemovePoolObjectStateChangedListener(ListenerId id) = 0;
    virtual GameObject* PoolGameObject() const = 0;
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;

    // Raised when the element is destroyed while it still belongs to a pool,
    // so that the pool frees its slot instead of counting it in use forever.
    virtual ListenerId AddRemovedForGoodListener(const Object* owner, RemovedListener fn) = 0;
    virtual void RemoveRemovedForGoodListener(ListenerId id) = 0;
};
