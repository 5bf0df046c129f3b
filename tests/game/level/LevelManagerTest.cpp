#include <cmath>

#include "LevelTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameScenes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Progression.h"
#include "game/level/LevelScenes.h"
#include "game/gameplay/PlayerController.h"
#include "game/level/LevelStep.h"

using LevelManagerTest = LevelSceneTest;

// The level's width and one unit beyond each wall are in view on z = 0, for
// phones, tablets, a square and a landscape window, and after a resize.
TEST_F(LevelManagerTest, LevelWidthIsInViewAtAnyAspect) {
    const int sizes[][2] = {{540, 960}, {1080, 2400}, {1536, 2048}, {1000, 1000}, {1920, 1080}, {300, 1400}};
    for (auto& s : sizes) {
        Engine::Reset();
        SetUp();
        Screen::SetSize(s[0], s[1]);
        BuildScene();
        Camera* camera = cameraObject->GetComponent<Camera>();
        EXPECT_GE(levels->HalfScreenWidth, 7.5f + 1.f - 1e-3f) << s[0] << "x" << s[1];
        Vector3 right = camera->WorldToViewportPoint(Vector3(8.5f, camera->transform()->position().y, 0.f));
        Vector3 left = camera->WorldToViewportPoint(Vector3(-8.5f, camera->transform()->position().y, 0.f));
        EXPECT_LE(right.x, 1.f + 1e-4f) << s[0] << "x" << s[1];
        EXPECT_GE(left.x, -1e-4f) << s[0] << "x" << s[1];
        // A step and the next cup stay in view: at least 18 units above and below the centre.
        EXPECT_GE(camera->HalfExtentsAtPlane(0.f).y, 18.f - 1e-3f);
    }
    // A window made narrower while playing: the fit and the screen edge follow.
    Screen::SetSize(400, 1600);
    Engine::RunHeadless(2);
    EXPECT_GE(levels->HalfScreenWidth, 8.5f - 1e-3f);
    EXPECT_NEAR(levels->HalfScreenWidth, cameraObject->GetComponent<Camera>()->HalfExtentsAtPlane(0.f).x, 1e-3f);
}

TEST_F(LevelManagerTest, AWiderLevelWidensTheView) {
    RemoteConfigLoader::BiggerLevelConfig.IsEnabled = true;
    BuildScene();
    EXPECT_FLOAT_EQ(levels->WidthLevel(), levels->m_biggerLevelData.Width);
    levels->CreateNewLevel();
    ASSERT_EQ(levels->CurrentLevelData(), &levels->m_biggerLevelData);
    EXPECT_GE(levels->HalfScreenWidth, levels->m_biggerLevelData.Width / 2.f + 1.f - 1e-3f);
    EXPECT_NEAR(std::fabs(Named("Wall")[0]->transform()->position().x), levels->m_biggerLevelData.Width / 2.f, 1e-3f);
}

TEST_F(LevelManagerTest, StoredLevelChoosesFromTheSortedCatalogue) {
    // Written out of order in the file; the manager sorts both lists.
    auto& list = catalogue["m_allPlayableLevel"];
    std::swap(list[0], list[1]);
    BuildScene();
    ASSERT_TRUE(levels->HasCatalogue());
    EXPECT_EQ(levels->m_allPlayableLevel.front().LevelIndex, 1);
    struct { int level; const char* record; } cases[] = {{1, "First Pour"}, {4, "Walls"}, {6, "Slider"}, {7, "Pin Field"}, {8, "Mystery"}, {14, "Blades"}, {15, "Crossroads"}, {30, "Summit"}, {35, "Pin Field"}, {99, "Summit"}};
    for (auto& c : cases) {
        Progression::SetLevel(c.level);
        const LevelData* d = levels->CurrentLevelData();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name, c.record) << "level " << c.level;
        EXPECT_EQ(levels->m_currentLevelIndex, c.level);
    }
    // A level number below 1 (a damaged store) reads as level 1, with a
    // warning naming the key, and plays the first record.
    PlayerPrefs::SetInt("level", -3);
    LogCapture log;
    levels->CreateNewLevel();
    EXPECT_EQ(levels->CurrentLevelInfo.NumberOfStep, 3);
    EXPECT_EQ(levels->m_currentLevelIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'level' holds -3"));
}

TEST_F(LevelManagerTest, AddMoreBallsTopsUpTheHeldCupAfterHalfASecond) {
    BuildScene();
    auto* player = GameObject::Create("PlayerController")->AddComponent<PlayerController>();
    levels->CreateNewLevel();
    BallBucket* cup = game->m_BallBucketList[0];
    game->m_ControlledBallBucket = cup;
    cup->NbBallInsideBuffer = 3;
    player->m_CanMove = false;
    levels->AddMoreBalls(600, false);
    Engine::RunHeadless(29);  // just under 0.5 s
    EXPECT_EQ(cup->NbBallInsideBuffer, 3);
    Engine::RunHeadless(2);
    EXPECT_EQ(cup->NbBallInsideBuffer, 603);
    EXPECT_EQ(cup->ShownText(), "603");
    Engine::RunHeadless(1);
    EXPECT_TRUE(player->m_CanMove);
}

TEST_F(LevelManagerTest, EmptyPositionsLieOnTheGridAndAvoidWalls) {
    BuildScene();
    levels->CreateNewLevel();
    LevelStep* step = game->m_LevelStepList[1];  // y from -78 to -39, middle -58.5
    for (int draw = 0; draw < 20; ++draw) {
        Vector3 p;
        ASSERT_TRUE(levels->TryFindEmptyPosition(step, p));
        // Six columns from -4.5 to 5.5, two apart; eight rows from -61 down, two apart.
        float column = (p.x + 4.5f) / 2.f, row = (-61.f - p.y) / 2.f;
        EXPECT_NEAR(column, std::round(column), 1e-4f);
        EXPECT_GE(column, -1e-4f);
        EXPECT_LE(column, 5.f + 1e-4f);
        EXPECT_NEAR(row, std::round(row), 1e-4f);
        EXPECT_GE(row, -1e-4f);
        EXPECT_LE(row, 7.f + 1e-4f);
        EXPECT_EQ(p.z, 0.f);
    }

    // A wall over all but the last column leaves only that column free.
    GameObject* block = GameObject::Create("Block");
    block->SetLayer(LayerMask::NameToLayer("Wall"));
    block->transform()->SetPosition(Vector3(-1.75f, -68.f, 0.f));
    auto* box = block->AddComponent<BoxCollider2D>(Vector2(10.5f, 20.f));  // x -7 .. 3.5
    for (int draw = 0; draw < 20; ++draw) {
        Vector3 p;
        ASSERT_TRUE(levels->TryFindEmptyPosition(step, p));
        EXPECT_FLOAT_EQ(p.x, 5.5f);
    }
    // Walls everywhere: no spot, and the zero vector.
    box->SetSize(Vector2(20.f, 40.f));
    Vector3 p(1.f, 2.f, 3.f);
    EXPECT_FALSE(levels->TryFindEmptyPosition(step, p));
    EXPECT_EQ(p, Vector3::zero());
}

TEST_F(LevelManagerTest, WithoutACameraTheCullBoundIsTheFieldPlusItsMargin) {
    BuildScene(false);
    EXPECT_FLOAT_EQ(levels->HalfScreenWidth, 8.5f);
}

// The game scene gets its camera, headless too, and the level manager sees
// the whole width through it.
TEST_F(LevelManagerTest, GameSceneHasItsCamera) {
    std::ofstream(catalogueFile) << catalogue.dump();
    LevelCatalogue::SetPath(catalogueFile);
    GameScenes::ClearContributors();
    GameScenes::Register();
    LevelScenes::Register();
    SceneManager::LoadSceneNow(GameScenes::GameScene);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<LevelCameraFit>(), nullptr);
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_GE(manager->HalfScreenWidth, 8.5f - 1e-3f);
    GameScenes::ClearContributors();
}

TEST_F(LevelManagerTest, MoveMeUp2LiftsTheStepTenUnitsAfterHalfASecond) {
    BuildScene();
    levels->CreateNewLevel();
    LevelStep* step = game->m_LevelStepList[0];
    step->MoveMeUp2();
    Engine::RunHeadless(30);
    EXPECT_NEAR(step->transform()->position().y, 0.f, 1e-4f);
    Engine::RunHeadless(30);
    EXPECT_NEAR(step->transform()->position().y, 5.f, 0.4f);  // linear: halfway after half the time
    Engine::RunHeadless(40);
    EXPECT_NEAR(step->transform()->position().y, 10.f, 1e-4f);
}
