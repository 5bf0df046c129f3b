/*
 * Covers finding managers through their type and reusing objects through named pools. A lookup
 * searches the scene, caches what it finds and never creates a manager; it has to notice when
 * managers are destroyed, added or replaced by a scene load. Pools move copies of a prefab between
 * a free list and a busy list, and when the free list is empty they either recycle the oldest busy
 * copy or grow, depending on whether they are limited. The later tests add typed component pools
 * with notifications, and a generator that takes objects from a pool at intervals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/foundation/PoolGenerator.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/PoolManagerMonobehaviour.h"
#include "game/foundation/SingletonMB.h"

namespace {

// Global because the hook runs on an instance that is being destroyed, so its count has to live
// elsewhere. SetUp sets it back to zero.
int g_DestroySpecific = 0;

struct GameManager : SingletonMB<GameManager> {
    void OnDestroySpecific() override { ++g_DestroySpecific; }
};
// Exists to show that a lookup by the base type also finds an instance of a subclass.
struct SpecialGameManager : GameManager {};
struct AudioManager : Singleton<AudioManager> {};

struct Coin : Component {};

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        g_DestroySpecific = 0;
        // The template carries a Coin, so pooled copies can be counted in the world by that
        // component.
        coin = Prefab::Register("Coin", [](GameObject* g) { g->AddComponent<Coin>(); });
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) { Engine::RunHeadless(n); }
    const Prefab* coin = nullptr;
    LogCapture log;
};

}  // namespace

TEST_F(FoundationTest, InstanceFindsNeverCreatesAndWarnsAboutDuplicates) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // An empty world after the lookup shows that no manager was created on demand.
    EXPECT_EQ(World::ObjectCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    auto* first = GameObject::Create("gm1")->AddComponent<GameManager>();
    auto* second = GameObject::Create("gm2")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(log.Count("Il y a plusieurs managers du meme type sur la scène : GameManager"), 1);
    EXPECT_EQ(GameManager::Instance(), first);  // cached: no second search, no second warning
    EXPECT_EQ(log.Lines().size(), 1u);

    GameObject::Create("a1")->AddComponent<AudioManager>();
    GameObject::Create("a2")->AddComponent<AudioManager>();
    // Called for its warning alone. This manager derives from the other singleton base, whose
    // message has different wording.
    AudioManager::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is more than one manager of this type in this scene : AudioManager"));

    // A destroyed instance is forgotten; its hook runs.
    Object::Destroy(first->gameObject());
    // The destruction completes within a frame; after that the hook has run once and the next
    // lookup moves on to the remaining manager.
    Frames(1);
    EXPECT_EQ(g_DestroySpecific, 1);
    EXPECT_EQ(GameManager::Instance(), second);

    // Hidden managers still count.
    GameManager::SetActive(false);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(GameManager::Instance(), second);
}

// A search that found nothing is not repeated until objects or components
// come or go: each of these changes must still be seen at once.
TEST_F(FoundationTest, AMissedSearchSeesTheNextManagerAtOnce) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameObject* holder = GameObject::Create("holder");
    EXPECT_EQ(GameManager::Instance(), nullptr);
    auto* added = holder->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), added);
    // Only the component goes, while its holder stays, so the removal of a component must also be
    // noticed.
    Object::Destroy(added);
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameObject* leaving = GameObject::Create("leaving");
    leaving->AddComponent<GameManager>();
    // No frame runs between this and the lookup: an object marked for destruction is excluded at
    // once.
    Object::Destroy(leaving);
    EXPECT_EQ(GameManager::Instance(), nullptr) << "one on its way out is not found";
    GameObject* hidden = GameObject::Create("gm");
    // Deactivated before the component is added, so the manager has never been on an active object
    // when it is looked up.
    hidden->SetActive(false);
    auto* again = hidden->AddComponent<SpecialGameManager>();
    EXPECT_EQ(GameManager::Instance(), again) << "a subclass's instance, on a hidden object";
}

TEST_F(FoundationTest, AReloadedSceneGivesTheNewManager) {
    SceneManager::RegisterScene("game_01", [] { GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    SceneManager::LoadSceneNow("game_01");
    GameManager* before = GameManager::Instance();
    ASSERT_NE(before, nullptr);
    // A Ref turns false when its object is destroyed. Comparing raw addresses would prove nothing,
    // since the new manager could be placed where the old one was.
    Ref<GameManager> old = before;
    SceneManager::LoadScene("game_01");
    // LoadScene takes effect during the next frame, unlike LoadSceneNow. The count of zero below
    // shows that the old and the new manager were not taken for duplicates.
    Frames(1);
    GameManager* after = GameManager::Instance();
    EXPECT_FALSE(old);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsAlive());
    EXPECT_EQ(log.Count("Il y a plusieurs"), 0);
}

TEST_F(FoundationTest, PoolCreationNamesCopiesAndReportsMistakes) {
    auto* pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
    pools->CreatePool("Coins", coin, 3, false);
    // This record is used again after another pool has been created, so it must keep its address
    // when pools are added.
    const auto* rec = pools->GetPool("Coins");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->m_FreeInstances.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GameObject* g = rec->m_FreeInstances[static_cast<size_t>(i)].get();
        EXPECT_EQ(g->name(), "Coin" + std::to_string(i));
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->transform()->parent(), pools->transform());
    }
    EXPECT_TRUE(log.Lines().empty());

    pools->CreatePool("Coins", coin, 3, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A pool already exists for the object Coins"));
    // The second request is refused and the existing pool keeps its three copies.
    EXPECT_EQ(pools->GetPool("Coins")->m_FreeInstances.size(), 3u);

    pools->CreatePool("Ghosts", nullptr, 3, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no prefab for the pool Ghosts"));
    // Without a prefab the pool is still registered, so its name counts as taken although it has
    // nothing to give out.
    EXPECT_TRUE(pools->PoolExists("Ghosts"));
    EXPECT_EQ(pools->GetInstance("Ghosts"), nullptr);  // nothing to copy

    EXPECT_EQ(pools->GetInstance("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no pool for the object Nope ! can't return any object"));
    // The object is real but the pool name is unknown, so the call ends in an error message.
    pools->FreeInstance("Nope", rec->m_FreeInstances[0].get());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no pool for the object Nope ! can't free this object"));
    EXPECT_FALSE(pools->PoolExists("Nope"));
}

TEST_F(FoundationTest, ALimitedPoolRecyclesItsOldestAndAnUnlimitedOneGrows) {
    auto* pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
    pools->CreatePool("Limited", coin, 4, true);
    std::vector<GameObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pools->GetInstance("Limited"));
    for (auto* g : out) EXPECT_TRUE(g->activeSelf());
    GameObject* fifth = pools->GetInstance("Limited");
    // With all four copies busy, the fifth request takes the front of the busy list and puts it at
    // the back, so the next request would recycle out[1].
    EXPECT_EQ(fifth, out[0]);  // the oldest busy one, taken back and handed out again
    EXPECT_TRUE(fifth->activeSelf());
    const auto* rec = pools->GetPool("Limited");
    EXPECT_EQ(rec->m_BusyInstances.size(), 4u);
    EXPECT_EQ(rec->m_BusyInstances.back().get(), fifth);
    // Passing true counts inactive objects too, so a hidden extra copy would show up here.
    EXPECT_EQ(World::FindObjectsOfType<Coin>(true).size(), 4u);  // it never grew

    pools->CreatePool("Open", coin, 1, false);
    GameObject* a = pools->GetInstance("Open");
    // The single prepared copy is already out, so an unlimited pool makes another one and tracks
    // it as busy.
    GameObject* b = pools->GetInstance("Open");  // a fresh copy, no parent
    EXPECT_NE(a, b);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pools->GetPool("Open")->m_BusyInstances.size(), 2u);

    // Freeing twice changes only the parent and the active state.
    b->transform()->SetParent(nullptr);
    pools->FreeInstance("Open", b);
    // Undoes what the first free did to the object, so that the effect of the second can be seen.
    // The lists must stay at one free and one busy entry, with no duplicate of b.
    b->SetActive(true);
    b->transform()->SetParent(nullptr);
    pools->FreeInstance("Open", b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), pools->transform());
    EXPECT_EQ(pools->GetPool("Open")->m_FreeInstances.size(), 1u);
    EXPECT_EQ(pools->GetPool("Open")->m_BusyInstances.size(), 1u);

    // An object someone else destroyed leaves the pool quietly.
    Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(pools->GetInstance("Open"), b);
    // The entry of the destroyed object has been dropped and b has moved from free to busy, which
    // leaves one.
    EXPECT_EQ(pools->GetPool("Open")->m_BusyInstances.size(), 1u);
}

TEST_F(FoundationTest, FreePoolGivesBackOldestFirstAndReleasePoolKeepsBusyObjects) {
    auto* pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
    pools->CreatePool("P", coin, 3, false);
    pools->GetInstance("P");
    pools->GetInstance("P");
    GameObject* c = pools->GetInstance("P");
    // Freeing goes from the oldest busy object to the newest, so c ends up at the back of the free
    // list. Objects are handed out from that end, which is why the next request returns c.
    pools->FreePool("P");
    const auto* rec = pools->GetPool("P");
    ASSERT_EQ(rec->m_FreeInstances.size(), 3u);
    EXPECT_TRUE(rec->m_BusyInstances.empty());
    EXPECT_EQ(rec->m_FreeInstances.back().get(), c);  // freed last: handed out first
    EXPECT_EQ(pools->GetInstance("P"), c);

    pools->CreatePool("Q", coin, 2, false);
    Ref<GameObject> q = pools->GetInstance("Q");
    // Returns the objects of both pools, q included. Two from P are then taken out again, so the
    // release below meets free and busy objects.
    pools->FreeAllPools();
    pools->GetInstance("P");
    Ref<GameObject> busy = pools->GetInstance("P");
    pools->ReleaseAllPools();
    EXPECT_FALSE(pools->PoolExists("P"));
    EXPECT_FALSE(pools->PoolExists("Q"));
    // The free objects are destroyed during this frame; the busy one outlives its pool and belongs
    // to whoever holds it.
    Frames(1);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(q);  // q was free: destroyed
}

TEST_F(FoundationTest, ComponentPoolRaisesItsNotificationsAroundActivation) {
    auto* pools = GameObject::Create("Pools")->AddComponent<PoolManagerMonobehaviour>();
    std::vector<std::string> seen;
    // Both handlers record the active state at the moment they are called, which shows on which
    // side of the switch the notification falls.
    pools->OnGetInstanceRequested.Add([&](Component* c) {
        seen.push_back(std::string("get ") + (c->gameObject()->activeSelf() ? "active" : "inactive"));
    });
    pools->OnFreeInstanceRequested.Add([&](Component* c) {
        seen.push_back(std::string("free ") + (c->gameObject()->activeSelf() ? "active" : "inactive"));
    });
    pools->CreatePool<Coin>("Coins", coin, 1, false);
    Coin* c = pools->GetInstance<Coin>("Coins");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    pools->FreeInstance("Coins", c);
    Coin* fresh = pools->GetInstance<Coin>("Coins");
    Coin* extra = pools->GetInstance<Coin>("Coins");  // grown: no notification
    EXPECT_EQ(fresh, c);
    ASSERT_NE(extra, nullptr);
    // A get is announced before activation and a free before deactivation, so handlers see the
    // object in its previous state. The copy made by growing the pool adds no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"get inactive", "free active", "get inactive"}));

    // The untyped form pools the template's first component.
    pools->CreatePool("Any", coin, 1, true);
    EXPECT_NE(dynamic_cast<Coin*>(pools->GetInstance("Any")), nullptr);
}

TEST_F(FoundationTest, PoolGeneratorPlacesAnObjectEveryFifthOfASecond) {
    GameObject::Create("Pools")->AddComponent<PoolManager>();
    GameObject* gen = GameObject::Create("Generator");
    gen->transform()->SetPosition({3, 4, 0});
    // The batch holds back Awake until the fields below are set. Without it the generator would
    // wake up inside AddComponent with no prefab assigned.
    World::BeginAwakeBatch();
    auto* g = gen->AddComponent<PoolGenerator>();
    g->m_PoolObject = coin;
    g->m_isLimited = true;
    World::EndAwakeBatch();
    // No frame has run yet, so the pool was created as the batch ended; the manager therefore has
    // to exist before the generator.
    ASSERT_TRUE(PoolManager::Instance()->PoolExists("TestPool"));
    // Twelve frames are 0.2 s, which is not more than the interval, so the thirteenth at 0.217 s
    // is the first to qualify.
    Frames(62);  // about 1 s: a generation every 13th frame (more than 0.2 s apart)
    const auto* rec = PoolManager::Instance()->GetPool("TestPool");
    EXPECT_EQ(rec->m_BusyInstances.size(), 4u);
    // Counting inactive coins as well gives the same four, so no unused copy is left in the pool.
    EXPECT_EQ(World::FindObjectsOfType<Coin>(true).size(), 4u);
    for (auto& r : rec->m_BusyInstances) EXPECT_EQ(r->transform()->position(), Vector3(3, 4, 0));
}
