// "Interrupted at each write" for any feature that writes to the settings
// store: counts the writes of `action`, then for k = 1..n runs it again in a
// separate process that is killed right after its k-th write, and hands the
// store that run left behind to `check`.
//
//   ForEachInterruptedWrite(dir,
//       [] { PlayerPrefs::SetInt("money", 100); },            // the store before
//       [] { ClaimDailyReward(); },                            // the action
//       [](int k) { EXPECT_EQ(PlayerPrefs::GetInt("money"), 100) << k; });
//
// Each run starts from a fresh store in `dir` filled by `prepare`. A damaged
// file after a kill (the store moving it aside) fails the test.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

template <class Prepare, class Action, class Check>
int ForEachInterruptedWrite(const std::string& dir, Prepare prepare, Action action, Check check) {
    namespace fs = std::filesystem;
    auto fresh = [&] {
        PlayerPrefs::Close();
        fs::remove_all(dir);
        PlayerPrefs::Open(dir);
        prepare();
    };
    fresh();
    const int before = PlayerPrefs::WriteCount();
    action();
    const int writes = PlayerPrefs::WriteCount() - before;
    PlayerPrefs::Close();
    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(writes));
        fresh();
        PlayerPrefs::Close();
        pid_t pid = fork();
        if (pid == 0) {
            PlayerPrefs::Open(dir);
            PlayerPrefs::InterruptAfterWrites(k, PlayerPrefs::Interrupt::Kill);
            action();
            _exit(0);  // not killed: the action wrote less than the first time
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed, status " << status;
        EXPECT_TRUE(PlayerPrefs::Open(dir));
        for (auto& f : fs::directory_iterator(dir))
            EXPECT_EQ(f.path().filename().string().find(".corrupt-"), std::string::npos) << "damaged store: " << f.path();
        check(k);
        PlayerPrefs::Close();
    }
    return writes;
}
