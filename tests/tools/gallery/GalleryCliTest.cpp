// `cupfall --gallery DIR`: every registered screen state pictured at the size
// asked for, a contact sheet naming them all, and one clear error for a bad
// size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/ProgramRun.h"

namespace {
using program_run::TempDir;

// Runs cupfall with `args`; what it printed on both streams, its exit code in `rc`.
std::string Cupfall(const std::string& args, int& rc) {
    program_run::Outcome r = program_run::Run(CUPFALL_EXE, args);
    rc = r.rc;
    return r.out + r.err;
}

// Width and height from a PNG's header; {0, 0} when it is not one.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST(GalleryCli, WritesEveryScreenStateAndAContactSheet) {
    TempDir out;
    int rc = 0;
    const std::string log = Cupfall("--gallery " + out.path + "/sheet --gallery-size 540x960 --log-level warning", rc);
    EXPECT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    std::ifstream index(out.path + "/sheet/index.html");
    ASSERT_TRUE(index.good());
    std::stringstream html;
    html << index.rdbuf();
    const std::pair<const char*, const char*> shots[] = {
        {"Menu.png", "Menu"},
        {"LevelEnd_won.png", "LevelEnd — won"},
        {"LoseView.png", "LoseView"},
        {"Popup.png", "Popup"},
        {"MainMenuView.png", "MainMenuView"},
        {"SettingsView_sound_off.png", "SettingsView — sound_off"},
        {"InGameView_one_star.png", "InGameView — one_star"},
        {"TutoView.png", "TutoView"}};
    for (const auto& [file, caption] : shots) {
        EXPECT_EQ(PngSize(out.path + "/sheet/" + file), std::make_pair(540, 960)) << file;
        EXPECT_NE(html.str().find(std::string("src=\"") + file + "\""), std::string::npos) << file;
        EXPECT_NE(html.str().find(std::string("<figcaption>") + caption + "</figcaption>"), std::string::npos) << caption;
    }
}

TEST(GalleryCli, ABadSizeIsOneErrorAndNothingIsWritten) {
    TempDir out;
    for (const char* size : {"540", "540x", "10x960", "axb"}) {
        int rc = 0;
        const std::string log = Cupfall("--gallery " + out.path + "/sheet --gallery-size " + size, rc);
        EXPECT_EQ(rc, 2) << size;
        EXPECT_NE(log.find(std::string("--gallery-size takes WIDTHxHEIGHT")), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("'") + size + "'"), std::string::npos) << log;
    }
    EXPECT_FALSE(std::filesystem::exists(out.path + "/sheet"));
}

}  // namespace
