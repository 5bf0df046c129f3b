// A clean engine for each test, torn down afterwards.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) { Engine::RunHeadless(n); }
};
