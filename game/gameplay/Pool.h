// A pool of reusable elements copied from one template.
//
// Three parallel lists, indexed by the element's Index, hold each element in
// the list of its current state; the other two hold an empty entry at that
// index. A stack holds the indexes that may be handed out. The pool reacts to
// every state change of its elements (the element's setter notifies it), so
// giving an element back is just `element->SetPoolObjectState(ReadyToEnable)`.
//
// An element removed from play for good (destroyed, or retired through
// Retire) leaves the lists: its slot becomes empty in all three lists and its
// index goes back on the stack, so it no longer counts in NbLockInstance and
// the next request fills the slot with a fresh copy of the template.
#pragma once
#include <map>
#include <stack>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Poolable.h"

template <class T>
class Pool {
public:
    int m_NbActiveInstance = 0;
    const Prefab* PoolObjectPrefab = nullptr;
    std::vector<T*> m_EnabledObjects;
    std::vector<T*> m_ReadyToDisableObjects;
    std::vector<T*> m_ReadyToEnableObjects;
    std::map<::PoolObjectState, std::vector<T*>*> m_PoolObjectStates;
    std::stack<int> m_AvailablePoolObjectIndexes;

    // Elements counted as in play.
    int NbActiveInstance() const { return m_NbActiveInstance; }
    // Elements not available for reuse: slots minus the free indexes.
    int NbLockInstance() const {
        return static_cast<int>(m_ReadyToEnableObjects.size()) - static_cast<int>(m_AvailablePoolObjectIndexes.size());
    }
    // Slots created so far (the length of each list).
    int NbCreated() const { return static_cast<int>(m_ReadyToEnableObjects.size()); }
    const std::vector<T*>& EnabledObjects() const { return m_EnabledObjects; }
    bool IsDisposed() const { return m_Disposed; }

    // Called by PoolStateManager when it builds the pool: the template, the
    // parent of parked elements and the object whose life bounds the pool's
    // listeners.
    void Initialise(const Prefab* prefab, Transform* parkParent, const Object* owner) {
        PoolObjectPrefab = prefab;
        m_ParkParent = parkParent;
        m_Owner = owner;
        m_PoolObjectStates[::PoolObjectState::Enabled] = &m_EnabledObjects;
        m_PoolObjectStates[::PoolObjectState::ReadyToDisable] = &m_ReadyToDisableObjects;
        m_PoolObjectStates[::PoolObjectState::ReadyToEnable] = &m_ReadyToEnableObjects;
    }

    // A new parked element in a new slot; its index goes on the stack.
    T* AddNewElement() {
        int index = NbCreated();
        m_EnabledObjects.push_back(nullptr);
        m_ReadyToDisableObjects.push_back(nullptr);
        m_ReadyToEnableObjects.push_back(nullptr);
        T* e = FillSlot(index);
        if (e) m_AvailablePoolObjectIndexes.push(index);
        return e;
    }

    // Takes an element for play, places it and returns it (null only when the
    // template cannot be copied).
    T* CreatePoolable(const Vector3& position) {
        T* e = RequestInstance();
        if (!e) return nullptr;
        e->SetPoolObjectState(::PoolObjectState::Enabled);
        e->PoolGameObject()->transform()->SetPosition(position);
        return e;
    }

    // Takes an element out of the pool for good (it will be destroyed by its
    // caller, or is being destroyed): its slot is emptied and freed.
    void Retire(T* e) {
        if (!e || m_Disposed) return;
        int index = e->Index();
        if (index < 0 || index >= NbCreated()) return;
        ::PoolObjectState s = e->PoolObjectState();
        std::vector<T*>& list = *m_PoolObjectStates[s];
        if (list[static_cast<size_t>(index)] != e) return;  // not ours, or already retired
        list[static_cast<size_t>(index)] = nullptr;
        if (s == ::PoolObjectState::Enabled || s == ::PoolObjectState::ReadyToDisable) --m_NbActiveInstance;
        // An element in play holds its index; a parked or ReadyToDisable one
        // already has it on the stack.
        if (s == ::PoolObjectState::Enabled) m_AvailablePoolObjectIndexes.push(index);
        Unlisten(index, e);
    }

    // Destroys every element, from the last index down, and clears the lists.
    void Dispose() {
        for (int i = NbCreated() - 1; i >= 0; --i) {
            for (auto* list : {&m_EnabledObjects, &m_ReadyToDisableObjects, &m_ReadyToEnableObjects}) {
                T* e = (*list)[static_cast<size_t>(i)];
                if (!e) continue;
                Unlisten(i, e);
                Object::Destroy(e->PoolGameObject());
            }
        }
        m_EnabledObjects.clear();
        m_ReadyToDisableObjects.clear();
        m_ReadyToEnableObjects.clear();
        m_Listeners.clear();
        m_AvailablePoolObjectIndexes = {};
        m_NbActiveInstance = 0;
        m_Disposed = true;
    }

private:
    struct SlotListeners {
        ListenerId state = 0;
        ListenerId removed = 0;
    };

    T* RequestInstance() {
        if (m_AvailablePoolObjectIndexes.empty()) {
            // The pool grows beyond its start size.
            T* e = AddNewElement();
            if (!e) return nullptr;
            m_AvailablePoolObjectIndexes.pop();
            return e;
        }
        int index = m_AvailablePoolObjectIndexes.top();
        m_AvailablePoolObjectIndexes.pop();
        T* e = m_ReadyToEnableObjects[static_cast<size_t>(index)];
        if (!e) e = m_ReadyToDisableObjects[static_cast<size_t>(index)];
        if (!e) e = FillSlot(index);  // a retired slot gets a fresh element
        return e;
    }

    // Copies the template into slot `index` (whose three entries are empty).
    T* FillSlot(int index) {
        if (!PoolObjectPrefab || m_Disposed) return nullptr;
        GameObject* g = Instantiate(PoolObjectPrefab, m_ParkParent);
        T* e = g ? g->GetComponent<T>() : nullptr;
        if (!e) {
            if (g) Object::Destroy(g);
            return nullptr;
        }
        m_ReadyToEnableObjects[static_cast<size_t>(index)] = e;
        e->SetIndex(index);
        g->SetActive(false);
        if (m_Listeners.size() < m_ReadyToEnableObjects.size()) m_Listeners.resize(m_ReadyToEnableObjects.size());
        SlotListeners& l = m_Listeners[static_cast<size_t>(index)];
        l.state = e->AddPoolObjectStateChangedListener(
            m_Owner, [this](T* el, ::PoolObjectState n, ::PoolObjectState o) { OnPoolObjectStateChanged(el, n, o); });
        l.removed = e->AddRemovedForGoodListener(m_Owner, [this](T* el) { Retire(el); });
        return e;
    }

    void Unlisten(int index, T* e) {
        if (static_cast<size_t>(index) >= m_Listeners.size()) return;
        SlotListeners& l = m_Listeners[static_cast<size_t>(index)];
        e->RemovePoolObjectStateChangedListener(l.state);
        e->RemoveRemovedForGoodListener(l.removed);
        l = {};
    }

    void OnPoolObjectStateChanged(T* e, ::PoolObjectState newState, ::PoolObjectState oldState) {
        using S = ::PoolObjectState;
        int index = e->Index();
        // 1. counters
        if ((newState == S::Enabled && oldState != S::ReadyToDisable) ||
            (newState == S::ReadyToDisable && oldState != S::Enabled)) {
            ++m_NbActiveInstance;
        } else if (newState == S::ReadyToDisable) {
            m_AvailablePoolObjectIndexes.push(index);
        } else if (newState == S::ReadyToEnable) {
            --m_NbActiveInstance;
            if (oldState == S::Enabled) m_AvailablePoolObjectIndexes.push(index);
        }
        // 2. the element moves to its new state's list
        (*m_PoolObjectStates[oldState])[static_cast<size_t>(index)] = nullptr;
        (*m_PoolObjectStates[newState])[static_cast<size_t>(index)] = e;
        // 3. visibility and parking
        GameObject* g = e->PoolGameObject();
        if (newState == S::ReadyToEnable) {
            g->SetActive(false);
            g->transform()->SetParent(m_ParkParent);
        } else {
            g->SetActive(true);
        }
    }

    Transform* m_ParkParent = nullptr;
    const Object* m_Owner = nullptr;
    std::vector<SlotListeners> m_Listeners;
    bool m_Disposed = false;
};
