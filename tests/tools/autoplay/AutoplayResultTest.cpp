/*
 * Three hand-built run results go through the JSON line one by one, and an unfinished level has to
 * read as timeout there, so that it never counts as lose.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/autoplay/AutoplayRunner.h"

TEST(AutoplayResultTest, ALevelStoppedAtTheTimeCapIsATimeoutNotALoss) {
    struct Case {
        bool finished, win;
        const char* result;
    };
    const Case cases[] = {{true, true, "win"}, {true, false, "lose"}, {false, false, "timeout"}};
    for (const Case& c : cases) {
        LevelRunResult r;
        r.finished = c.finished;
        r.win = c.win;
        EXPECT_EQ(nlohmann::json::parse(AutoplayRunner::JsonLine(r))["result"], c.result);
    }
}
