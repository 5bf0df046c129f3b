// Base of everything that lives in a scene (game objects and components), and
// Ref<T>, the pointer that knows when its object has been destroyed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_Name; }
    void SetName(std::string n) { m_Name = std::move(n); }
    uint64_t GetInstanceID() const { return m_InstanceId; }

    // False once the object has really been destroyed (at the end of the frame
    // in which Destroy was called). Until then it is alive.
    bool IsAlive() const { return m_Life->alive; }
    // True from the moment Destroy was called.
    bool IsDestroying() const { return m_DestroyPending; }
    const std::shared_ptr<LifeToken>& Life() const { return m_Life; }

    // Deferred to the end of the frame: a game object with its children
    // (children first), or one component.
    static void Destroy(Object* obj);
    // Destroys after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay);

protected:
    std::string m_Name;

private:
    friend class World;
    friend struct WorldInternal;
    uint64_t m_InstanceId;
    std::shared_ptr<LifeToken> m_Life;
    bool m_DestroyPending = false;
};

// A pointer to an engine object that reads as empty once the object has been
// destroyed: `if (ref) ref->Foo();`. Use it for every reference that may
// outlive its target (listeners, tweens, balls held by cups, cached managers).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_Ptr(o.m_Ptr), m_Life(o.m_Life) {}

    void Reset(T* p = nullptr) {
        m_Ptr = p;
        if (p) m_Life = static_cast<const Object*>(p)->Life();
        else m_Life.reset();
    }
    T* get() const { return (m_Ptr && m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // The address it was set to, even after the object died (for identity only).
    T* raw() const { return m_Ptr; }

private:
    template <class U>
    friend class Ref;
    T* m_Ptr = nullptr;
    std::shared_ptr<LifeToken> m_Life;
};
