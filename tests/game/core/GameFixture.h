// A clean engine, an empty in-memory settings store, default configuration
// and a launch-state facade for each test.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/FeatureManager.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/core/CoreHooks.h"
#include "game/core/GameScenes.h"
#include "game/publishing/Tavlor.h"
#include "game/run/GameManager.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        Engine::Reset();
        Debug::SetLevel(LogLevel::Warning);  // captures still see every line
        Time::SetTimeScale(1.f);
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        CoreHooks::Reset();
        GameScenes::ClearContributors();
        GameManager::Score = 0;
    }

    static void Frames(int n) { Engine::RunHeadless(n); }

    // A feature manager in the current scene, as the start scene has one.
    static FeatureManager* AddFeatureManager() {
        return GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
    }
};
