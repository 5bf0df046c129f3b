/*
 * Pins down the small shared helpers: list access and shuffling, string and range arithmetic,
 * scene graph searches, a boolean stored in the preferences, and a bus that delivers signals by
 * their type. Many expectations fix edge cases that callers can depend on, such as empty lists,
 * indexes out of range, inactive objects and repeated subscriptions. The engine, the bus and the
 * preferences are global state, so the fixture clears them before and after each test. Tests that
 * draw at random seed the generator first where they check how the draws are distributed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/ListHelpers.h"
#include "game/foundation/PersistentBool.h"
#include "game/foundation/SceneGraphHelpers.h"
#include "game/foundation/SignalBus.h"
#include "game/foundation/ValueHelpers.h"

namespace {

class HelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SignalBus::Clear();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // Cleared here as well as in SetUp, so that subscriptions and stored values do not leak
        // into tests of other fixtures in the same process.
        Engine::Reset();
        SignalBus::Clear();
        PlayerPrefs::DeleteAll();
    }
};

// Has no data of its own; the searches below only need a component type they can look for.
struct Gem : Component {};

// A signal is a plain struct, and its type alone decides which subscribers receive it.
struct LevelWon {
    int level;
};
struct CoinsChanged {
    int coins;
};

// Listeners write into one log owned by the test, so the order of calls across several listeners
// can be compared. The pointer must be set before a signal reaches them.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void OnWon(const LevelWon& s) { log->push_back(id + " won " + std::to_string(s.level)); }
    void OnWonAgain(const LevelWon& s) { log->push_back(id + " again " + std::to_string(s.level)); }
};

}  // namespace

TEST_F(HelpersTest, ClampedAndLoopedAccess) {
    const std::vector<std::string> abc{"A", "B", "C"};
    struct Case {
        int index;
        std::string clamped, looped;
    };
    // Past the end, looping takes the remainder: 7 % 3 = 1 gives B. Below zero it does not count
    // backward: -5 gives the last element just as -1 does, where a true modulo would give index 1,
    // B.
    const Case cases[] = {{-5, "A", "C"}, {-1, "A", "C"}, {0, "A", "A"}, {2, "C", "C"},
                          {3, "C", "A"},  {7, "C", "B"},  {10, "C", "B"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ListHelpers::GetClamped(abc, c.index), c.clamped);
        EXPECT_EQ(ListHelpers::GetLooped(abc, c.index), c.looped);
    }
    // With pointer elements, an empty list gives nullptr whatever the index.
    const std::vector<GameObject*> none;
    EXPECT_EQ(ListHelpers::GetClamped(none, 3), nullptr);
    EXPECT_EQ(ListHelpers::GetLooped(none, -1), nullptr);
    EXPECT_EQ(ListHelpers::GetRandom(none), nullptr);
}

TEST_F(HelpersTest, ShuffleIsUniformAndRandomPicksKeepTheElements) {
    // Every order of three elements comes up about as often (a wrong draw
    // range in the shuffle favours some orders or never yields others).
    Random::InitState(1234);
    // Keyed by the resulting order, such as "bca". Three elements have 6 orders, so 6000 shuffles
    // should give about 1000 each; the tolerance of 150 is roughly five standard deviations.
    std::map<std::string, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<std::string> l{"a", "b", "c"};
        ListHelpers::Shuffle(l);
        ++counts[l[0] + l[1] + l[2]];
    }
    EXPECT_EQ(counts.size(), 6u);
    for (auto& [order, n] : counts) {
        SCOPED_TRACE(order);
        EXPECT_NEAR(n, 1000, 150);
    }

    std::vector<int> l{1, 2, 3, 4, 5, 6, 7, 8};
    RandomGenerator gen(7), same(7);
    auto r1 = ListHelpers::GetRandoms(l, gen);
    auto r2 = ListHelpers::GetRandoms(l, same);
    EXPECT_EQ(r1, r2);  // a seeded generator replays
    // Sorting the result must give back the source, which shows that no element is lost or
    // doubled. It also shows that the source list itself was not reordered, since it is still
    // ascending.
    auto sorted = ListHelpers::GetRandoms(l);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, l);
    // With the same extra argument, both calls must pick the same element.
    EXPECT_EQ(ListHelpers::GetRandom(l, 99), ListHelpers::GetRandom(l, 99));
    for (int i = 0; i < 50; ++i) {
        int v = ListHelpers::GetRandom(l);
        EXPECT_TRUE(v >= 1 && v <= 8);
    }
}

TEST_F(HelpersTest, ShiftsSwapAndIndexOf) {
    std::vector<std::string> l{"A", "B", "C", "D"};
    // Shifting keeps the length: places left vacant are filled with the default value, here an
    // empty string, and elements pushed over the edge are dropped.
    ListHelpers::ShiftLeft(l, 2);
    EXPECT_EQ(l, (std::vector<std::string>{"C", "D", "", ""}));
    l = {"A", "B", "C", "D"};
    ListHelpers::ShiftRight(l, 1);
    EXPECT_EQ(l, (std::vector<std::string>{"", "A", "B", "C"}));
    ListHelpers::ShiftRight(l, 9);  // more than the count: all empty, no overrun
    EXPECT_EQ(l, (std::vector<std::string>{"", "", "", ""}));
    l = {"A", "B", "C"};
    ListHelpers::Swap(l, 0, 2);
    // An index past the end leaves the list untouched, so only the first swap shows in the result.
    ListHelpers::Swap(l, 0, 5);
    EXPECT_EQ(l, (std::vector<std::string>{"C", "B", "A"}));

    EXPECT_EQ(ListHelpers::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
    // The value 5 occurs at 1 and at 3, and the first match wins.
    EXPECT_EQ(ListHelpers::IndexOf(std::vector<int>{4, 5, 6, 5}, [](int v) { return v == 5; }), 1);
    EXPECT_EQ(ListHelpers::IndexOf(std::vector<int>{4, 5}, [](int v) { return v == 9; }), -1);
}

TEST_F(HelpersTest, ValueHelpers) {
    struct Case {
        std::string s, sep, after;
    };
    // When the separator is missing, the expected text starts at -1 plus the separator's length.
    // For "/" that is 0, the whole string; for "--" it is 1, so "abc" gives "bc".
    const Case cases[] = {{"a/b/c", "/", "c"}, {"abc", "/", "abc"}, {"a--b--c", "--", "c"},
                          {"abc", "--", "bc"},  {"a/", "/", ""},      {"", "/", ""}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.s + " " + c.sep);
        EXPECT_EQ(ValueHelpers::SubstringAfterLastIndexOf(c.s, c.sep), c.after);
    }
    EXPECT_EQ(ValueHelpers::Abs(Vector3(-1, 2, -3)), Vector3(1, 2, 3));
    // The conversion keeps x and z and drops y.
    EXPECT_EQ(ValueHelpers::ToVector2(Vector3(1, 2, 3)), Vector2(1, 3));
    // A quarter of the way from 2 to 4 is 2 + 0.25 * 2 = 2.5. Factors outside 0 to 1 are clamped,
    // so the two calls below give the ends of the range.
    EXPECT_FLOAT_EQ(ValueHelpers::Interpolate(FloatRange{2, 4}, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(ValueHelpers::Interpolate(FloatRange{2, 4}, 3.f), 4.f);
    EXPECT_FLOAT_EQ(ValueHelpers::Interpolate(FloatRange{2, 4}, -1.f), 2.f);

    // Integer ranges exclude their upper end; float ranges stay inside theirs.
    Random::InitState(5);
    RandomGenerator gen(5);
    // Counts the draws of the global and the local generator together. Exactly 0, 1 and 2 must
    // turn up in the 600 draws.
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[ValueHelpers::RandomBetween(IntegerRange{0, 3})];
        ++seen[ValueHelpers::RandomBetween(IntegerRange{0, 3}, gen)];
        float f = ValueHelpers::RandomBetween(FloatRange{1.f, 2.f});
        float g = ValueHelpers::RandomBetween(FloatRange{1.f, 2.f}, gen);
        EXPECT_TRUE(f >= 1.f && f <= 2.f);
        EXPECT_TRUE(g >= 1.f && g <= 2.f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(3), 0u);
}

TEST_F(HelpersTest, SceneGraphSearches) {
    // root
    //  |- a (tag Gem, no Gem)
    //  |- b (tag Gem, Gem)
    //  |    '- b1 (tag Gem, Gem, inactive)
    //  '- c (Gem)
    //       '- c1 (tag Gem, Gem)
    GameObject* root = GameObject::Create("root");
    // Children are created in the order of the drawing above, and the expected search results
    // depend on that order.
    auto make = [](const char* name, GameObject* parent, bool tagged, bool gem) {
        GameObject* g = GameObject::Create(name, parent->transform());
        if (tagged) g->SetTag("Gem");
        if (gem) g->AddComponent<Gem>();
        return g;
    };
    GameObject* a = make("a", root, true, false);
    GameObject* b = make("b", root, true, true);
    GameObject* b1 = make("b1", b, true, true);
    GameObject* c = make("c", root, false, true);
    GameObject* c1 = make("c1", c, true, true);
    b1->SetActive(false);

    EXPECT_EQ(SceneGraphHelpers::FindComponentInChildWithTag<Gem>(root, "Gem"), nullptr);  // a is first and has none
    // The inactive b1 is found, so this search does not skip inactive children.
    EXPECT_EQ(SceneGraphHelpers::FindComponentInChildWithTag<Gem>(b, "Gem"), b1->GetComponent<Gem>());

    // The last argument chooses between direct children and the whole subtree. In the deep search
    // c itself is left out for lack of a tag, yet the search still goes through it to reach c1.
    auto direct = SceneGraphHelpers::FindComponentsInChildrenWithTag<Gem>(root, "Gem", false);
    EXPECT_EQ(direct, (std::vector<Gem*>{b->GetComponent<Gem>()}));
    auto deep = SceneGraphHelpers::FindComponentsInChildrenWithTag<Gem>(root, "Gem", true);
    EXPECT_EQ(deep, (std::vector<Gem*>{b->GetComponent<Gem>(), b1->GetComponent<Gem>(), c1->GetComponent<Gem>()}));

    // Here the flag decides whether inactive objects count. Results come depth first, a parent
    // ahead of its children; without inactive objects b1 drops out and three remain.
    auto all = SceneGraphHelpers::GetComponentsInChildrenRecursive<Gem>(root, true);
    EXPECT_EQ(all, (std::vector<Gem*>{b->GetComponent<Gem>(), b1->GetComponent<Gem>(), c->GetComponent<Gem>(),
                                      c1->GetComponent<Gem>()}));
    auto active = SceneGraphHelpers::GetComponentsInChildrenRecursive<Gem>(root, false);
    EXPECT_EQ(active.size(), 3u);

    EXPECT_EQ(SceneGraphHelpers::GetComponentInChildrenRecursive<Gem>(root), b->GetComponent<Gem>());
    // Inactive root: nothing, and its first child is inactive in the hierarchy too.
    b->SetActive(false);
    EXPECT_EQ(SceneGraphHelpers::GetComponentInChildrenRecursive<Gem>(b), nullptr);
    EXPECT_EQ(SceneGraphHelpers::GetComponentInChildrenRecursive<Gem>(b, true), b->GetComponent<Gem>());

    std::vector<Gem*> collected;
    // With b switched off, its whole branch is skipped, including b1, and only the branch of c is
    // left.
    ListHelpers::AddComponentsInChildren(collected, root->transform(), false);
    EXPECT_EQ(collected, (std::vector<Gem*>{c->GetComponent<Gem>(), c1->GetComponent<Gem>()}));

    // The root itself and the inactive objects b and b1 must change layer too.
    SceneGraphHelpers::SetLayerRecursive(root, 5);
    for (GameObject* g : {root, a, b, b1, c, c1}) EXPECT_EQ(g->layer(), 5);
}

TEST_F(HelpersTest, PersistentBoolIsTrueOnlyForOne) {
    PersistentBool seen("TutoSeen");
    EXPECT_FALSE(seen.Value());
    seen.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetInt("TutoSeen"), 1);
    EXPECT_TRUE(PersistentBool::GetBool("TutoSeen"));
    PersistentBool::SetBool("TutoSeen", false);
    // The default of -1 tells a stored 0 from a missing key: setting false writes the value and
    // does not delete the entry.
    EXPECT_EQ(PlayerPrefs::GetInt("TutoSeen", -1), 0);
    PlayerPrefs::SetInt("TutoSeen", 2);
    EXPECT_FALSE(seen.Value());
    PlayerPrefs::SetString("Other", "1");  // wrong type reads as the default
    EXPECT_FALSE(PersistentBool::GetBool("Other"));
}

TEST_F(HelpersTest, SignalBusCallsSubscribersInOrderByType) {
    std::vector<std::string> log;
    auto* first = GameObject::Create("first")->AddComponent<Listener>();
    auto* second = GameObject::Create("second")->AddComponent<Listener>();
    first->log = second->log = &log;
    first->id = "first";
    second->id = "second";

    SignalBus::Fire(LevelWon{1});  // nobody listens yet
    SignalBus::Subscribe(first, &Listener::OnWon);
    SignalBus::Subscribe(second, &Listener::OnWon);
    SignalBus::Subscribe(first, &Listener::OnWonAgain);
    SignalBus::Subscribe(first, &Listener::OnWon);  // twice: called twice
    int coins = 0;
    // A lambda is tied to a target object, so it goes away together with that object; this is
    // checked at the end of the test.
    SignalBus::Subscribe<CoinsChanged>(second, [&](const CoinsChanged& s) { coins = s.coins; });
    SignalBus::Fire(LevelWon{2});
    // Calls follow the order of subscription, not grouped by listener, and the signal of the other
    // type leaves the coins at 0.
    EXPECT_EQ(log, (std::vector<std::string>{"first won 2", "second won 2", "first again 2", "first won 2"}));
    EXPECT_EQ(coins, 0);

    log.clear();
    SignalBus::Unsubscribe(first, &Listener::OnWon);  // every record of that target and method
    SignalBus::Fire(LevelWon{3});
    EXPECT_EQ(log, (std::vector<std::string>{"second won 3", "first again 3"}));
    SignalBus::Fire(CoinsChanged{40});
    EXPECT_EQ(coins, 40);

    log.clear();
    Object::Destroy(second->gameObject());
    // Destruction takes effect during a frame, so one has to run before the bus is expected to
    // skip the destroyed target.
    Engine::RunHeadless(1);
    SignalBus::Fire(LevelWon{4});
    SignalBus::Fire(CoinsChanged{50});
    EXPECT_EQ(log, (std::vector<std::string>{"first again 4"}));
    EXPECT_EQ(coins, 40);
    // What is left is the OnWonAgain record of the first listener.
    EXPECT_EQ(SignalBus::SubscriberCount<LevelWon>(), 1);
}
