// The logic shared by the library's named pools: pools of template copies
// reached by name. PoolManager pools plain scene objects,
// PoolManagerMonobehaviour pools components; both are scene singletons.
//
//   pools->CreatePool("Coin", coinPrefab, 8, true);  // 8 inactive copies under the manager
//   GameObject* coin = pools->GetInstance("Coin");    // active, handed out
//   pools->FreeInstance("Coin", coin);                 // inactive, back under the manager
//
// A limited pool never grows: when it runs dry it takes back its oldest busy
// object. An unlimited one makes a fresh copy (left as the template builds it).
// Objects of a pool that someone else destroyed are forgotten.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/foundation/Singleton.h"

template <class Self, class E>
class NamedPoolManager : public Singleton<Self> {
public:
    struct PoolRecord {
        const Prefab* m_Prefab = nullptr;
        bool m_LimitedPool = false;
        std::vector<Ref<E>> m_FreeInstances;  // a stack: the last freed is handed out first
        std::deque<Ref<E>> m_BusyInstances;   // handed out, oldest first
        std::function<E*(GameObject*)> m_Pick;  // the pooled element of a fresh copy
    };

    bool PoolExists(const std::string& Id) const { return m_Pools && m_Pools->count(Id) > 0; }

    E* GetInstance(const std::string& Id) {
        PoolRecord* pool = Find(Id);
        if (!pool) {
            Debug::LogError("There is no pool for the object " + Id + " ! can't return any object");
            return nullptr;
        }
        Prune(*pool);
        if (pool->m_FreeInstances.empty()) {
            if (!pool->m_LimitedPool) {
                E* fresh = MakeCopy(*pool, nullptr);
                if (fresh) pool->m_BusyInstances.emplace_back(fresh);
                return fresh;
            }
            if (pool->m_BusyInstances.empty()) return nullptr;
            FreeInstance(Id, pool->m_BusyInstances.front().get());
            if (pool->m_FreeInstances.empty()) return nullptr;
        }
        E* e = pool->m_FreeInstances.back().get();
        pool->m_FreeInstances.pop_back();
        pool->m_BusyInstances.emplace_back(e);
        OnGetInstance(e);
        if (Ref<E>(e)) ObjectOf(e)->SetActive(true);  // a listener may have destroyed it
        return e;
    }

    void FreeInstance(const std::string& Id, E* Instance) {
        PoolRecord* pool = Find(Id);
        if (!pool) {
            Debug::LogError("There is no pool for the object " + Id + " ! can't free this object");
            return;
        }
        if (!Instance || !Instance->IsAlive()) return;
        OnFreeInstance(Instance);
        GameObject* g = ObjectOf(Instance);
        g->SetActive(false);
        g->transform()->SetParent(this->transform());
        auto onStack = std::find_if(pool->m_FreeInstances.begin(), pool->m_FreeInstances.end(),
                                    [Instance](const Ref<E>& r) { return r.raw() == Instance; });
        if (onStack != pool->m_FreeInstances.end()) return;
        auto busy = std::find_if(pool->m_BusyInstances.begin(), pool->m_BusyInstances.end(),
                                 [Instance](const Ref<E>& r) { return r.raw() == Instance; });
        if (busy != pool->m_BusyInstances.end()) pool->m_BusyInstances.erase(busy);
        pool->m_FreeInstances.emplace_back(Instance);
    }

    // Gives back every busy object of the pool, oldest first.
    void FreePool(const std::string& Id) {
        PoolRecord* pool = Find(Id);
        if (!pool) return;
        auto busy = pool->m_BusyInstances;  // FreeInstance edits the list
        for (auto& r : busy)
            if (r) FreeInstance(Id, r.get());
    }

    void FreeAllPools() {
        for (auto& name : Names()) FreePool(name);
    }

    // Destroys the pool's free objects and forgets the pool; busy objects are left alone.
    void ReleasePool(const std::string& Id) {
        PoolRecord* pool = Find(Id);
        if (!pool) return;
        for (auto& r : pool->m_FreeInstances)
            if (r) Object::Destroy(ObjectOf(r.get()));
        m_Pools->erase(Id);
    }

    void ReleaseAllPools() {
        for (auto& name : Names()) ReleasePool(name);
    }

    // Read access for tools and tests.
    const PoolRecord* GetPool(const std::string& Id) const {
        if (!m_Pools) return nullptr;
        auto it = m_Pools->find(Id);
        return it == m_Pools->end() ? nullptr : &it->second;
    }

protected:
    // Makes the record and its first copies; `pick` finds the pooled element on a copy.
    void CreatePoolWith(const std::string& Name, const Prefab* prefab, int InitialCount, bool LimitedPool,
                        std::function<E*(GameObject*)> pick) {
        if (!m_Pools) m_Pools = std::make_unique<std::map<std::string, PoolRecord>>();
        if (m_Pools->count(Name)) {
            Debug::LogError("A pool already exists for the object " + Name);
            return;
        }
        PoolRecord pool;
        pool.m_Prefab = prefab;
        pool.m_LimitedPool = LimitedPool;
        pool.m_Pick = std::move(pick);
        if (prefab) {
            for (int i = 0; i < InitialCount; ++i) {
                E* e = MakeCopy(pool, this->transform());
                if (!e) continue;
                GameObject* g = ObjectOf(e);
                g->SetName(prefab->name() + std::to_string(i));
                g->SetActive(false);
                pool.m_FreeInstances.emplace_back(e);
            }
        } else {
            Debug::LogWarning("There is no prefab for the pool " + Name);
        }
        m_Pools->emplace(Name, std::move(pool));
    }

    // Notifications of the component pool; nothing for plain objects.
    virtual void OnGetInstance(E*) {}
    virtual void OnFreeInstance(E*) {}

    static GameObject* ObjectOf(E* e) {
        if constexpr (std::is_same_v<E, GameObject>) return e;
        else return e->gameObject();
    }

private:
    PoolRecord* Find(const std::string& Id) {
        if (!m_Pools) return nullptr;
        auto it = m_Pools->find(Id);
        return it == m_Pools->end() ? nullptr : &it->second;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        if (m_Pools)
            for (auto& [name, pool] : *m_Pools) out.push_back(name);
        return out;
    }

    // Objects destroyed by someone else leave the pool.
    static void Prune(PoolRecord& pool) {
        std::erase_if(pool.m_FreeInstances, [](const Ref<E>& r) { return !r; });
        std::erase_if(pool.m_BusyInstances, [](const Ref<E>& r) { return !r; });
    }

    E* MakeCopy(const PoolRecord& pool, Transform* parent) {
        if (!pool.m_Prefab) return nullptr;
        GameObject* g = Instantiate(pool.m_Prefab, parent);
        if (!g) return nullptr;
        E* e = pool.m_Pick ? pool.m_Pick(g) : nullptr;
        if (!e) {
            Debug::LogError("The prefab " + pool.m_Prefab->name() + " has no element of the pooled type");
            Object::Destroy(g);
        }
        return e;
    }

    std::unique_ptr<std::map<std::string, PoolRecord>> m_Pools;  // made on first use
};
