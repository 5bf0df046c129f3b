/*
 * Checks that merging meshes cuts the number of draws while the objects stay where they stand. The
 * dynamic batcher merges objects by material as they are added; the static side gathers objects in
 * controllers, which a manager combines at once or on request. In both, the source objects stay in
 * the scene with their renderers marked as batched. The tests render frames into a small offscreen
 * target and count the renderers drawn, so a merged group counts as one. That needs a render
 * device and a camera, which the fixture sets up first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/StaticBatch.h"
#include "game/services/RuntimeDynamicBatchingController.h"
#include "game/services/RuntimeStaticBatchingController.h"
#include "game/services/RuntimeStaticBatchingManager.h"

namespace {
// A unit square around the origin with 4 vertices. The tests rely on both facts: two merged quads
// have 8 vertices, and a quad placed at x = 1 reaches x = 1.5.
MeshPtr Quad() {
    auto m = Mesh::Create("Quad");
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->colors.assign(4, RGBA8{});
    m->SetIndices({0, 1, 2, 0, 2, 3});
    return m;
}

class RuntimeBatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        target = std::make_unique<OffscreenTarget>(90, 160);
        RenderSystem::SetDevice(target->device());
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->AddComponent<Camera>();
        c->transform()->SetPosition({0, 0, -10});
        wall = Material::Create("Wall", Color::Hex(0x8D99AE));
    }
    // The device comes from the target, so the render system must let go of it and the scene must
    // be emptied before the target is destroyed.
    void TearDown() override {
        RenderSystem::SetDevice(nullptr);
        Engine::Reset();
        target.reset();
    }
    GameObject* MeshObject(const char* name, Vector3 at, std::vector<MaterialPtr> materials) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
        g->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return g;
    }
    GameObject* Shape(const char* name, Vector3 at, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetPosition(at);
        g->AddComponent<ShapeRenderer>(Shape::Box)->SetSharedMaterial(wall);
        return g;
    }
    // Asks through the Renderer base, so it works for mesh and shape objects alike. The object
    // must have a renderer.
    static bool Batched(GameObject* g) { return g->GetComponent<Renderer>()->batched(); }
    // Renders first, because the count belongs to the last frame drawn.
    int DrawnRenderers() {
        RenderSystem::RenderFrame();
        return RenderSystem::lastFrame().renderersDrawn;
    }

    std::unique_ptr<OffscreenTarget> target;
    // One instance for all the objects meant to merge: the dynamic batcher files its combined
    // meshes under the material.
    MaterialPtr wall;
};
}  // namespace

TEST_F(RuntimeBatchingTest, CanCombineRefusesWhatMovesOrAnimates) {
    GameObject* plain = Shape("Plain", {0, 0, 0});
    GameObject* hidden = Shape("Hidden", {0, 0, 0});
    hidden->SetActive(false);
    // The body sits on the parent and the shape on its child, so CanCombine has to look up the
    // hierarchy to refuse it. The kinematic and animated pairs below are built the same way.
    GameObject* falling = GameObject::Create("Falling");
    falling->AddComponent<Rigidbody2D>();  // dynamic
    GameObject* onFalling = Shape("OnFalling", {0, 0, 0}, falling->transform());
    GameObject* pushed = GameObject::Create("Pushed");
    pushed->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* onPushed = Shape("OnPushed", {0, 0, 0}, pushed->transform());
    GameObject* animated = GameObject::Create("Animated");
    animated->AddComponent<Animator>();
    GameObject* onAnimated = Shape("OnAnimated", {0, 0, 0}, animated->transform());
    // An empty reason means that the object may be combined. The kinematic parent gives one: only
    // a body that isn't kinematic rules its children out.
    const struct {
        const GameObject* object;
        const char* why;
    } cases[] = {
        {nullptr, "Object is null or inactive"},
        {hidden, "Object is null or inactive"},
        {onFalling, "Object has rigidbody in parent that is not kinematic"},
        {onPushed, ""},
        {onAnimated, "Object is part of an Animator/Animation"},
        {plain, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuntimeStaticBatchingController::CanCombine(c.object), c.why) << (c.object ? c.object->name() : "null");
}

TEST_F(RuntimeBatchingTest, DynamicAddDrawsEachObjectOnceInItsMaterialsMesh) {
    for (bool instantly : {true, false}) {
        SCOPED_TRACE(instantly ? "instantly" : "pending");
        auto* batcher = GameObject::Create("Batcher")->AddComponent<RuntimeDynamicBatchingController>();
        GameObject* a = MeshObject("A", {-1, 0, 0}, {wall});
        GameObject* b = MeshObject("B", {1, 2, 0}, {wall});
        batcher->Add(a, instantly);
        batcher->Add(b, instantly);
        ASSERT_EQ(batcher->combined.size(), 1u);
        // A reference into the map, so it must not be used once Clear has emptied combined.
        auto& model = batcher->combined.at(wall);
        EXPECT_EQ(model.gameObject->name(), "Combined mesh for material Wall");
        // Until the pending changes are applied, the objects are only queued and go on drawing
        // themselves.
        if (!instantly) {
            EXPECT_EQ(model.pendingMeshFilters.size(), 2u);
            EXPECT_FALSE(Batched(a));
            batcher->ApplyPendingChanges();
            EXPECT_TRUE(model.pendingMeshFilters.empty());
        }
        // The second Add kept the first object: both are in one mesh, and drawn by it only.
        EXPECT_EQ(model.combinedMesh->vertices.size(), 8u);
        EXPECT_EQ(model.meshFilter->sharedMesh(), model.combinedMesh);
        EXPECT_TRUE(Batched(a));
        EXPECT_TRUE(Batched(b));
        EXPECT_EQ(DrawnRenderers(), 1);
        // Where they stand: b's top-right corner at (1.5, 2.5).
        const Bounds box = model.meshRenderer->bounds();
        // The quad's own corner is at (0.5, 0.5), so the merge has to apply b's position (1, 2).
        // Vertices copied unmoved would end the box at 0.5.
        EXPECT_NEAR(box.max().x, 1.5f, 1e-4f);
        EXPECT_NEAR(box.max().y, 2.5f, 1e-4f);

        // Clear gives the objects back their own drawing.
        batcher->Clear();
        EXPECT_TRUE(batcher->combined.empty());
        EXPECT_FALSE(Batched(a));
        // The step lets the removal of the combined object finish, so the count is a and b alone.
        Engine::StepHeadless();
        EXPECT_EQ(DrawnRenderers(), 2);
        // The second round reuses the same names and counts every renderer in the scene, so
        // nothing of this round may remain.
        for (GameObject* g : {a, b, batcher->gameObject()}) Object::Destroy(g);
        Engine::StepHeadless();
    }
}

TEST_F(RuntimeBatchingTest, DynamicAddLeavesOutWhatItCannotCombineWithOneWarning) {
    auto* batcher = GameObject::Create("Batcher")->AddComponent<RuntimeDynamicBatchingController>();
    // A combined mesh belongs to a single material, so an object with two has no one mesh to go
    // into.
    GameObject* twoMaterials = MeshObject("TwoMaterials", {0, 0, 0}, {wall, Material::Create("Other")});
    GameObject* noRenderer = GameObject::Create("NoRenderer");
    GameObject* noMesh = GameObject::Create("NoMesh");
    noMesh->AddComponent<MeshRenderer>()->SetSharedMaterial(wall);
    LogCapture log;
    batcher->Add(twoMaterials, true);
    batcher->Add(noRenderer, true);
    batcher->Add(noMesh, true);
    batcher->Add(nullptr, true);
    EXPECT_TRUE(batcher->combined.empty());
    EXPECT_FALSE(Batched(twoMaterials));
    // Four refused calls and four lines in all: no refusal is silent and none warns twice. The
    // loop then checks that each warning names its object, or says "missing" for the null one.
    EXPECT_EQ(log.Lines().size(), 4u);
    for (const char* name : {"\"TwoMaterials\"", "\"NoRenderer\"", "\"NoMesh\"", "missing"}) EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << name;
    // A tree: descendants that draw nothing are passed over without a word.
    GameObject* tree = GameObject::Create("Tree");
    GameObject::Create("Empty", tree->transform());
    MeshObject("Leaf", {0, 0, 0}, {wall})->transform()->SetParent(tree->transform());
    log.Clear();
    batcher->AddRecursive(tree, true);
    // Neither Tree nor Empty can draw, yet the walk still reaches Leaf, which opens the only
    // entry.
    EXPECT_EQ(batcher->combined.size(), 1u);
    EXPECT_EQ(log.Count("\"Empty\""), 0);
}

TEST_F(RuntimeBatchingTest, StaticRegisterCombinesAtOnceOrWhenThePendingOnesRun) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "executeOnStart" : "pending");
        auto* manager = GameObject::Create("Manager")->AddComponent<RuntimeStaticBatchingManager>();
        // Set before anything is registered by hand, since Register acts on this flag.
        manager->executeOnStart = atOnce;
        GameObject* level = GameObject::Create("Level");
        GameObject* wallA = Shape("WallA", {-1, 0, 0}, level->transform());
        GameObject* wallB = Shape("WallB", {1, 0, 0}, level->transform());
        GameObject* holder = GameObject::Create("Statics");
        auto* controller = holder->AddComponent<RuntimeStaticBatchingController>();  // registers itself
        controller->Add(level);
        // Level has no renderer of its own, so of the three objects only the two walls are taken.
        EXPECT_EQ(controller->staticObjects.size(), 2u) << "the descendants that draw";
        LogCapture log;
        // Comes after Add because with executeOnStart the manager combines at once, with whatever
        // the controller holds by then.
        manager->Register(controller);
        if (atOnce) {
            EXPECT_TRUE(Batched(wallA));
            EXPECT_NE(holder->GetComponentInChildren<StaticBatch>(), nullptr) << "combined under the controller";
        } else {
            EXPECT_FALSE(Batched(wallA));
            EXPECT_EQ(manager->pendingControllers.size(), 1u) << "registered once";
            manager->ExecuteAllPending();
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Executing 1 pending RuntimeStaticBatchingControllers in batch"));
            EXPECT_TRUE(manager->pendingControllers.empty());
            // Batches run from the pending list hang under the manager's own root, whereas those
            // combined at once sit under their controller. This decides which object's removal
            // takes them away.
            ASSERT_TRUE(manager->root);
            EXPECT_EQ(manager->root->name(), "Combined mesh root");
            EXPECT_NE(manager->root->GetComponentInChildren<StaticBatch>(), nullptr);
        }
        EXPECT_TRUE(Batched(wallB));
        EXPECT_EQ(DrawnRenderers(), 1);
        // Without this cleanup the next round would meet the old manager, whose executeOnStart is
        // still true, and the old walls would add to the draw count.
        for (GameObject* g : {manager->gameObject(), level, holder}) Object::Destroy(g);
        Engine::StepHeadless();
    }
}

TEST_F(RuntimeBatchingTest, InstanceFindsAManagerThatAppearsAfterAnEmptyLookAndForgetsADestroyedOne) {
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), nullptr);
    // The failed look counts as an access, but its null must not be kept as the answer: the
    // manager created next has to be found.
    EXPECT_TRUE(RuntimeStaticBatchingManager::accessed());
    auto* manager = GameObject::Create("Manager")->AddComponent<RuntimeStaticBatchingManager>();
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), manager);
    Object::Destroy(manager->gameObject());
    // No frame runs after Destroy, so Instance must treat the manager as gone at once.
    EXPECT_EQ(RuntimeStaticBatchingManager::Instance(), nullptr);
}

TEST_F(RuntimeBatchingTest, TheSurvivingManagerTakesEachLevelsBatchesAwayWithItsReload) {
    // Loading a scene would otherwise remove the fixture's camera, and nothing could be drawn or
    // counted afterwards.
    DontDestroyOnLoad(GameObject::Find("Main Camera"));
    // This builder runs on each load and so creates another Manager each time, although one has
    // survived from the load before. The test expects a single manager to be left.
    SceneManager::RegisterScene("level", [this] {
        GameObject::Create("Manager")->AddComponent<RuntimeStaticBatchingManager>()->executeOnStart = false;
        GameObject* level = GameObject::Create("Level");
        for (int i = 0; i < 5; ++i) Shape("Wall", {static_cast<float>(i), 0, 0}, level->transform());
    });
    for (int load = 0; load < 3; ++load) {
        SceneManager::LoadScene("level");
        Engine::StepHeadless();
        Engine::StepHeadless();
        auto* controller = GameObject::Create("Statics")->AddComponent<RuntimeStaticBatchingController>();
        controller->Add(GameObject::Find("Level"));
        // Fetched through Instance because the manager this load created may not be the one that
        // stays.
        RuntimeStaticBatchingManager* manager = RuntimeStaticBatchingManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->Register(controller);
        manager->ExecuteAllPending();
        Engine::StepHeadless();
        EXPECT_EQ(World::FindObjectsOfType<RuntimeStaticBatchingManager>(true).size(), 1u) << "load " << load;
        // A batch left under the surviving manager's root would outlive its level, and the count
        // would grow 1, 2, 3 over the three loads.
        EXPECT_EQ(World::FindObjectsOfType<StaticBatch>(true).size(), 1u) << "only this level's batch, load " << load;
        // Five walls in one batch make one draw; a leftover batch or an unmerged wall would raise
        // the number.
        EXPECT_EQ(DrawnRenderers(), 1);
    }
}
