#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cupfall-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    std::string file() const { return dir + "/prefs.sqlite"; }

    // Runs `body` in a child process (a separate run of the game).
    template <class F>
    static int InChild(F body) {
        pid_t pid = fork();
        if (pid == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    std::string dir;
};

TEST_F(PlayerPrefsTest, ValuesDefaultsAndTypes) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Ana \"the\" player");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana \"the\" player");
    // A read of the wrong type gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("name", 2.f), 2.f);
    EXPECT_EQ(PlayerPrefs::ToJson(), R"({"level": 7, "name": "Ana \"the\" player", "volume": 0.25})");
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, PersistsAcrossProcessRestart) {
    int status = InChild([&] {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetInt("level", 12);
        PlayerPrefs::SetString("Equiped_0", "ball_red");
        PlayerPrefs::DeleteKey("nothing");
        // No Save and no Close: the process just ends.
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("Equiped_0"), "ball_red");
}

TEST_F(PlayerPrefsTest, KilledWriterLeavesOldOrNewValuesAndIntactFile) {
    {
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        for (int k = 0; k < 20; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), 0);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    }
    pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs::Open(dir);
        for (int round = 1;; ++round)
            for (int k = 0; k < 20; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), round);
    }
    usleep(150 * 1000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Writes go in key order: every value is the round before or the round being written.
    int first = PlayerPrefs::GetInt("k0", -1), last = PlayerPrefs::GetInt("k19", -1);
    EXPECT_GT(first, 0);
    EXPECT_TRUE(last == first || last == first - 1) << first << " " << last;
    for (int k = 0; k < 20; ++k) {
        int v = PlayerPrefs::GetInt("k" + std::to_string(k), -1);
        EXPECT_TRUE(v == first || v == first - 1) << "k" << k << " = " << v;
    }
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndGameStartsOnDefaults) {
    {
        std::ofstream f(file(), std::ios::binary);
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xFF));
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(log.Count("is damaged"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file()));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    PlayerPrefs::SetInt("level", 2);  // the fresh store works
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsTest, UnusableDirectoryKeepsValuesInMemory) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open("/proc/cupfall-cannot-exist"));
    EXPECT_EQ(log.Lines().size(), 1u);
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}
