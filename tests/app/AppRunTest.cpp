// The cupfall program run from the outside: what a read of the store
// leaves behind, the one line a window run prints without a display, and
// the help text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/ProgramRun.h"

namespace {
using program_run::Outcome;
using program_run::TempDir;

// Runs cupfall with `env` before it and `args` after it.
Outcome Cupfall(const std::string& env, const std::string& args) { return program_run::Run(CUPFALL_EXE, args, env); }

TEST(AppRunTest, DumpingAnEmptyFolderPrintsNothingStoredAndLeavesNoFile) {
    TempDir dir;
    Outcome r = Cupfall("", "--dump-prefs --data-dir " + dir.path);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "{}\n");
    EXPECT_TRUE(dir.Empty()) << "a read created a file";
    // A folder that does not exist stays so.
    r = Cupfall("", "--dump-prefs --data-dir " + dir.path + "/none");
    EXPECT_EQ(r.rc, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/none"));
}

TEST(AppRunTest, WithoutADisplayAWindowRunPrintsOneLineAndTouchesNothing) {
    TempDir dir;
    Outcome r = Cupfall("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
                    "--data-dir " + dir.path);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, "[error] cannot open a window (no display found); run with --headless, or --screenshot out.png to "
                     "render offscreen\n");
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(dir.Empty());
}

TEST(AppRunTest, HelpSaysWhatFramesStops) {
    Outcome r = Cupfall("", "--help");
    EXPECT_EQ(r.rc, 0);
    const size_t at = r.out.find("--frames N");
    ASSERT_NE(at, std::string::npos);
    const std::string frames = r.out.substr(at, r.out.find("--log-level") - at);
    for (const char* what : {"headless", "--screenshot", "window"}) EXPECT_NE(frames.find(what), std::string::npos) << what;
}
}  // namespace
