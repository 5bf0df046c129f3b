// A game scene for the level tests: the level controller, the ball pool,
// the camera and the level manager, built like the game builds its scene,
// on a catalogue of the test's own (the shipped one with its default record
// pinned to the sizes the tests check).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/level/LevelCameraFit.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"

// Marks for the templates other subsystems own, so that the tests see where
// the generator puts them.
struct TestMark : Component {};

class LevelSceneTest : public ::testing::Test {
protected:
    nlohmann::json catalogue;
    std::string catalogueFile;
    GameManager* game = nullptr;
    BallManager* balls = nullptr;
    LevelManager* levels = nullptr;
    GameObject* cameraObject = nullptr;

    void SetUp() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        RemoteConfigLoader::ResetToDefaults();
        Tavlor::Reset();
        std::ifstream in(std::string(CUPFALL_SOURCE_DIR) + "/assets/levels.json");
        std::stringstream ss;
        ss << in.rdbuf();
        catalogue = nlohmann::json::parse(ss.str());
        // The default record at the sizes the tests check, three steps.
        auto& start = catalogue["m_allPlayableLevel"][0];
        start["Width"] = 15;
        start["HeightByStep"] = 20;
        start["HeightTopGap"] = 17;
        start["HeightBottomGap"] = 2;
        start["NbrStep"] = {{"Min", 3}, {"Max", 3}};
        catalogue["m_levelData"] = start["name"];
        // Stand-ins for the templates of the cups, final buckets, zones and pit stop.
        auto& names = catalogue["LevelPrefabConfig"];
        names["m_BucketObject"] = "Test.Cup";
        names["m_FinalBucketObject"] = "Test.FinalBucket";
        names["m_PachinkoEnding"] = "Test.Pachinko";
        names["m_BallShrinkerPrefab"] = "Test.BallShrinker";
        names["m_DestroyLostBall"] = "Test.DestroyLostBall";
        names["m_pitStopObject"] = "Test.PitStop";
        Prefab::Register("Test.Cup", [](GameObject* g) { g->AddComponent<BallBucket>(); });
        Prefab::Register("Test.FinalBucket", [](GameObject* g) { g->AddComponent<FinalBallBucket>(); });
        Prefab::Register("Test.Pachinko", [](GameObject* g) { g->AddComponent<FinalBallBucket>()->IsPachinko = true; });
        for (const char* mark : {"Test.BallShrinker", "Test.DestroyLostBall", "Test.PitStop"})
            Prefab::Register(mark, [](GameObject* g) { g->AddComponent<TestMark>(); });
        catalogueFile = ::testing::TempDir() + "levels-" + std::to_string(::getpid()) + ".json";
    }

    void TearDown() override {
        Engine::Reset();
        RemoteConfigLoader::ResetToDefaults();
        Tavlor::Reset();
        PlayerPrefs::DeleteAll();
        Screen::SetSize(540, 960);
        LevelCatalogue::SetPath("");
        std::remove(catalogueFile.c_str());
    }

    // Writes the catalogue and builds the scene's objects, as "game_01" does.
    void BuildScene(bool withCamera = true) {
        std::ofstream(catalogueFile) << catalogue.dump();
        LevelCatalogue::SetPath(catalogueFile);
        World::BeginAwakeBatch();
        if (withCamera) {
            auto& framing = catalogue["LevelCamera"];
            cameraObject = LevelCameraFit::CreateCamera(15.f, framing["WidthMargin"].get<float>(),
                                                        framing["MinHalfHeight"].get<float>());
        }
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        balls = GameObject::Create("BallManager")->AddComponent<BallManager>();
        levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        World::EndAwakeBatch();
    }

    // Every object with a name, under `root` or anywhere.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        World::ForEachObject([&](GameObject* g) {
            if (g->name() == name && !g->IsDestroying()) out.push_back(g);
        });
        return out;
    }
};
