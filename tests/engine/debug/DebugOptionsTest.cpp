/*
 * Checks the registry of named debug actions: registering, replacing, running by name, removing,
 * and the link to an owner object. The registry is global, so the fixture empties it and resets
 * the engine around every test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"

class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); DebugOptions::Clear(); }
    // The registered lambdas capture locals of the test by reference, so they must not outlive it.
    void TearDown() override { DebugOptions::Clear(); Engine::Reset(); }
};

TEST_F(DebugOptionsTest, RegisteredOptionsRunOnDemandInOrder) {
    std::vector<std::string> ran;
    DebugOptions::Register("RecreatLevel", [&] { ran.push_back("RecreatLevel"); });
    DebugOptions::Register("SetLevel5", [&] { ran.push_back("SetLevel5"); });
    DebugOptions::Register("RecreatLevel", [&] { ran.push_back("RecreatLevel again"); });  // replaces, keeps its place
    EXPECT_EQ(DebugOptions::Names(), (std::vector<std::string>{"RecreatLevel", "SetLevel5"}));
    EXPECT_TRUE(DebugOptions::Run("SetLevel5"));
    EXPECT_TRUE(DebugOptions::Run("RecreatLevel"));
    // The log follows the order of the Run calls, not of registration, and the replaced action
    // never ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"SetLevel5", "RecreatLevel again"}));
    LogCapture log;
    EXPECT_FALSE(DebugOptions::Run("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    EXPECT_TRUE(DebugOptions::Unregister("SetLevel5"));
    EXPECT_FALSE(DebugOptions::Has("SetLevel5"));
}

TEST_F(DebugOptionsTest, AnOptionDiesWithItsOwner) {
    GameObject* owner = GameObject::Create("Displayer");
    int runs = 0;
    DebugOptions::Register("ClearPrefs", [&] { ++runs; }, owner);
    EXPECT_TRUE(DebugOptions::Run("ClearPrefs"));
    Object::Destroy(owner);
    // Destroy takes effect at the end of a frame, so one step is needed before the option is gone.
    Engine::StepHeadless();
    EXPECT_FALSE(DebugOptions::Has("ClearPrefs"));
    EXPECT_FALSE(DebugOptions::Run("ClearPrefs"));
    // Still 1: the second Run returned false without calling the action.
    EXPECT_EQ(runs, 1);
}

TEST_F(DebugOptionsTest, ATextOptionAppliesItsCurrentText) {
    std::string applied;
    DebugOptions::RegisterText("CurrentCohort", "", [&](const std::string& t) { applied = t; });
    EXPECT_TRUE(DebugOptions::SetText("CurrentCohort", "AB_ZoningTheme"));
    // The action receives the text set just before, not the empty one given at registration.
    EXPECT_TRUE(DebugOptions::Run("CurrentCohort"));
    EXPECT_EQ(applied, "AB_ZoningTheme");
    // An action that registers another option while running is fine.
    DebugOptions::Register("Grow", [] { DebugOptions::Register("Grown", [] {}); });
    EXPECT_TRUE(DebugOptions::Run("Grow"));
    EXPECT_TRUE(DebugOptions::Has("Grown"));
}
