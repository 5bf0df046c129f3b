/*
 * Steps the engine frame by frame and checks when component hooks run, how destruction and scene
 * changes are timed, and how transforms combine. The probe components append "id.Hook" strings to
 * one shared log, and most tests compare that whole log with an expected list, so an extra,
 * missing or misplaced call fails. The fixture empties the log before each test, and tests clear
 * it again midway to drop calls they have already checked or don't care about.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

namespace {
// One list for all probes, so that the order between different objects can be checked too.
std::vector<std::string> g_Calls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_Calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(id + ".OnEnable"); }
    void Start() override { g_Calls.push_back(id + ".Start"); }
    void Update() override { if (logUpdate) g_Calls.push_back(id + ".Update"); }
    void OnDisable() override { g_Calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(id + ".OnDestroy"); }
    // Read at each Update. When false the component still takes part in the update loop and merely
    // stays out of the log.
    bool logUpdate = true;
};

// Finds its peer in Awake: only works if the whole tree exists by then.
struct FindsPeer : Component {
    bool found = false;
    void Awake() override { found = FindObjectOfType<Probe>() != nullptr; }
};
}  // namespace

class LifecycleTest : public EngineTest {
protected:
    // Cleared after the base set-up, so hooks that run during it can't leak into the expected
    // lists.
    void SetUp() override { EngineTest::SetUp(); g_Calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    auto* g = GameObject::Create("a");
    g->AddComponent<Probe>("a");
    // Awake and OnEnable have already run inside AddComponent; Start waits for the first frame.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    g_Calls.clear();
    g->SetActive(false);
    Frames(1);
    g->SetActive(true);
    // SetActive runs its hook on the spot. The inactive frame logs nothing, and no frame follows
    // the reactivation, so no Update appears.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    World::BeginAwakeBatch();
    auto* g = GameObject::Create("a");
    g->SetActive(false);
    auto* p = g->AddComponent<Probe>("a");
    p->logUpdate = false;
    // Closing the batch must not wake the component, because its object is inactive by now.
    World::EndAwakeBatch();
    Frames(3);
    EXPECT_TRUE(g_Calls.empty());
    g->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndChildrenFirst) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("parent")->logUpdate = false;
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("child")->logUpdate = false;
    auto* grandchild = GameObject::Create("grandchild", child->transform());
    grandchild->AddComponent<Probe>("grand")->logUpdate = false;
    Frames(1);
    g_Calls.clear();
    // A Ref turns false once its object is gone, which the raw child pointer could not show.
    Ref<GameObject> ref = child;
    Object::Destroy(parent);
    EXPECT_TRUE(ref);                     // still alive until the frame ends
    EXPECT_EQ(GameObject::Find("child"), nullptr);  // but no longer found
    EXPECT_TRUE(g_Calls.empty());
    Frames(1);
    EXPECT_FALSE(ref);
    // Destroying the parent takes the whole subtree along, deepest object first. Each object
    // finishes both of its hooks before the next one begins.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"grand.OnDisable", "grand.OnDestroy", "child.OnDisable", "child.OnDestroy",
                                                 "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, TemplateTreeIsCompleteBeforeAnyAwake) {
    const Prefab* prefab = Prefab::Register("pair", [](GameObject* root) {
        // Added before the child exists: if Awake ran inside this AddComponent, the search would
        // find no Probe and found would stay false.
        root->AddComponent<FindsPeer>();
        GameObject::Create("child", root->transform())->AddComponent<Probe>("c")->logUpdate = false;
    });
    GameObject* g = Instantiate(prefab, Vector3(1, 2, 0));
    EXPECT_TRUE(g->GetComponent<FindsPeer>()->found);
    EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 0));
    // The child's local position is zero, so it sits exactly where the root was placed.
    EXPECT_EQ(g->transform()->GetChild(0)->position(), Vector3(1, 2, 0));
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlySurvivorsAndRunsAllAwakesBeforeStarts) {
    SceneManager::RegisterScene("launcher_01", [] {
        auto* keep = GameObject::Create("keeper");
        keep->AddComponent<Probe>("keeper")->logUpdate = false;
        DontDestroyOnLoad(keep);
        SceneManager::LoadScene("game_01");
    });
    SceneManager::RegisterScene("game_01", [] {
        GameObject::Create("x")->AddComponent<Probe>("x")->logUpdate = false;
        GameObject::Create("y")->AddComponent<Probe>("y")->logUpdate = false;
    });
    SceneManager::LoadSceneNow("launcher_01");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "game_01");
    // The keeper woke first, yet its Start comes after y.OnEnable: the second scene is loaded
    // before any Start runs. Starts then follow the order of the Awakes.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "x.Awake", "x.OnEnable", "y.Awake",
                                                 "y.OnEnable", "keeper.Start", "x.Start", "y.Start"}));
    // Each reload must drop the old x and y. With the keeper that leaves 3 probes; if nothing were
    // dropped there would be 1 + 4 * 2 = 9.
    for (int i = 0; i < 3; ++i) {
        SceneManager::LoadScene("game_01");
        Frames(1);
    }
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(World::FindObjectsOfType<Probe>().size(), 3u);
}

TEST_F(LifecycleTest, TransformHierarchyComposesPoses) {
    auto* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    p->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2) and moves to (10, 2).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // With no parent left, the scale of 2 and the angle of 90 must now come from the child's own
    // local values.
    c->transform()->SetParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(c->transform()->lossyScale().x, 2, 1e-5);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
}

// World poses are remembered between reads: every later change of an
// ancestor, a re-parenting or the parent's destruction must show at once.
TEST_F(LifecycleTest, WorldPoseFollowsAncestorsAfterItWasRead) {
    auto* g = GameObject::Create("g");
    auto* p = GameObject::Create("p", g->transform());
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // This first read matters: it makes sure there is a remembered pose that the later changes
    // could leave stale.
    EXPECT_NEAR(c->transform()->position().x, 1, 1e-5);
    g->transform()->SetPosition({5, 0, 0});
    EXPECT_NEAR(c->transform()->position().x, 6, 1e-5);
    p->transform()->SetLocalScale({3, 3, 3});
    // 5 from g plus the local 1 scaled by 3.
    EXPECT_NEAR(c->transform()->position().x, 8, 1e-5);
    EXPECT_NEAR(c->transform()->lossyScale().y, 3, 1e-5);
    g->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    // The offset of 3 along x now points along y, which puts c at (5, 3).
    EXPECT_NEAR(c->transform()->position().y, 3, 1e-5);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    // Directly under g the scale of 3 no longer applies, so the local (1, 0) turns to (0, 1) and
    // lands at (5, 1).
    c->transform()->SetParent(g->transform(), false);  // the local pose is kept
    EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 1, 1e-5);
    EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-5);
}

TEST_F(LifecycleTest, OnlyRunningComponentsUpdate) {
    auto* g = GameObject::Create("a");
    auto* p = g->AddComponent<Probe>("a");
    Frames(1);
    g_Calls.clear();
    p->SetEnabled(false);
    Frames(2);
    g->SetActive(false);
    p->SetEnabled(true);  // enabled, but its object is parked
    Frames(2);
    // Running needs both an enabled component and an active object. Only the first switch-off ends
    // that state, so the later two changes log nothing.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnDisable"}));
    g_Calls.clear();
    g->SetActive(true);
    g->SetActive(false);
    g->SetActive(true);  // back and forth in one frame: still one Update a frame
    Frames(2);
    // Each toggle logs its hook at once, but two frames give two Updates: coming back twice must
    // not enter the component in the loop twice.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Update", "a.Update"}));
}

namespace {
// Logs the per-frame callbacks its flags ask for; the others are left to the
// base class, which takes it out of those loops.
struct PhaseProbe : Component {
    std::string id;
    // This pointer and the next are used only by UpdateAndLate::Update, every frame until set back
    // to null.
    PhaseProbe* disablesInUpdate = nullptr;
    GameObject* destroysInUpdate = nullptr;
    explicit PhaseProbe(std::string i) : id(std::move(i)) {}
};
struct UpdateAndLate : PhaseProbe {
    using PhaseProbe::PhaseProbe;
    void FixedUpdate() override { g_Calls.push_back(id + ".Fixed"); }
    void Update() override {
        g_Calls.push_back(id + ".Update");
        if (disablesInUpdate) disablesInUpdate->SetEnabled(false);
        if (destroysInUpdate) Object::Destroy(destroysInUpdate);
    }
    void LateUpdate() override { g_Calls.push_back(id + ".Late"); }
};
struct LateOnly : PhaseProbe {
    using PhaseProbe::PhaseProbe;
    void LateUpdate() override { g_Calls.push_back(id + ".Late"); }
};
}  // namespace

TEST_F(LifecycleTest, EachPhaseCallsItsOverridersInStartOrder) {
    auto* a = GameObject::Create("a")->AddComponent<UpdateAndLate>("a");
    auto* b = GameObject::Create("b")->AddComponent<LateOnly>("b");
    auto* c = GameObject::Create("c")->AddComponent<UpdateAndLate>("c");
    // The first frame gets the Starts out of the way; the next one shows only the per-frame calls.
    Frames(1);
    g_Calls.clear();
    Frames(1);
    // b overrides only LateUpdate, so it is absent from the first two phases but keeps its place
    // between a and c in the last.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Fixed", "c.Fixed", "a.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));

    // One that comes back runs after the others, in every phase.
    a->SetEnabled(false);
    // Leaving and returning costs a its place, giving c, a. Then b does the same and ends up
    // behind both.
    a->SetEnabled(true);
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.Fixed", "a.Fixed", "c.Update", "a.Update", "c.Late", "a.Late", "b.Late"}));

    // Switched off or destroyed by an earlier Update: not called again that frame.
    c->disablesInUpdate = b;
    c->destroysInUpdate = a->gameObject();
    g_Calls.clear();
    Frames(1);
    // a.Fixed is still there because that phase ran before c's Update. Destruction waits for the
    // frame's end, yet a gets neither Update nor LateUpdate.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.Fixed", "a.Fixed", "c.Update", "c.Late"}));
    // a's object is gone by now, so both pointers must be cleared before c updates again.
    c->disablesInUpdate = nullptr;
    c->destroysInUpdate = nullptr;
    b->SetEnabled(true);
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.Fixed", "c.Update", "c.Late", "b.Late"}));
}

namespace {
// Resumes (or pauses) another component from its own Update.
struct Waker : Component {
    Component* target = nullptr;
    bool pause = false;
    void Update() override {
        g_Calls.push_back("waker.Update");
        // Applied again on every Update, so the target can't keep another pause state while it is
        // set here.
        if (target) target->SetUpdatePaused(pause);
    }
};
}  // namespace

// Pausing differs from disabling: a paused component keeps its slot in the update order, while a
// disabled one goes to the end when it returns.
TEST_F(LifecycleTest, APausedUpdateKeepsItsPlace) {
    auto* waker = GameObject::Create("w")->AddComponent<Waker>();
    auto* a = GameObject::Create("a")->AddComponent<Probe>("a");
    GameObject::Create("b")->AddComponent<Probe>("b");
    Frames(1);
    a->SetUpdatePaused(true);
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"waker.Update", "b.Update"}));
    // Resumed by an earlier Update: runs this frame, where it always ran.
    waker->target = a;
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"waker.Update", "a.Update", "b.Update"}));
    // Paused while disabled, it stays paused when enabled again.
    waker->pause = true;
    Frames(1);
    // From here on the waker leaves a alone, so the pause has to survive the disable and enable by
    // itself, and the later resume isn't undone.
    waker->target = nullptr;
    a->SetEnabled(false);
    a->SetEnabled(true);
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"waker.Update", "b.Update"}));
    a->SetUpdatePaused(false);
    g_Calls.clear();
    Frames(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"waker.Update", "b.Update", "a.Update"})) << "it came back after b";
}
