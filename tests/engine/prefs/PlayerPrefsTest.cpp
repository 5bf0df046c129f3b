/*
 * Exercises the settings store against real files: each test gets a temporary folder, writes
 * through the static PlayerPrefs calls, and checks what survives a close, a killed process, a
 * damaged or locked file, or a folder without write permission. PlayerPrefs holds one open store
 * per process, so a test closes and reopens it to prove that a value came from the file and not
 * from memory. Forked children stand for other runs of the game, and a separate SQLite connection
 * shows what has really reached the file. LogCapture objects must exist before the call whose
 * messages they count.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/InterruptedWrites.h"

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/cupfall-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        // The store is shared by the whole process: left open, it would carry over into the next
        // test and still hold files in the folder removed below.
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    std::string file() const { return dir + "/prefs.sqlite"; }

    // Runs `body` in a child process (a separate run of the game).
    template <class F>
    static int InChild(F body) {
        // The child gets a copy of the test's memory, so a failed expectation or a changed
        // variable in `body` never reaches the parent. Bodies report through their exit code or
        // through what they leave in the store.
        pid_t pid = fork();
        if (pid == 0) {
            body();
            // _exit skips static destructors and exit handlers, so nothing closes the store on the
            // way out, and the child never goes on to the fixture's TearDown, which would delete
            // the folder under the parent.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // This is the raw wait status: test it with WIFEXITED or WIFSIGNALED before reading an
        // exit code from it.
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
    // The dump is in key order, not in the order of writing: "volume" was set before "name" but
    // comes after it. Quotes inside a string are escaped.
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
        // The store is closed before the fork because an SQLite connection must not be carried
        // into a child process.
        PlayerPrefs::Close();
    }
    pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs::Open(dir);
        // The loop has no end, so only the SIGKILL from the parent stops this child and it cannot
        // fall through into the checks below.
        for (int round = 1;; ++round)
            for (int k = 0; k < 20; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), round);
    }
    // This gives the child time to open the store and write k0 at least once; the check that
    // `first` is above 0 depends on it.
    usleep(150 * 1000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // The file is examined through plain SQLite before PlayerPrefs opens it, since Open moves a
    // damaged file aside and starts a new one, which would hide the damage.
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
    // For example, a kill just after k7 of round 5 leaves k0 to k7 at 5 and k8 to k19 at 4, so
    // first is 5 and last is 4. A kill between rounds leaves all of them equal.
    EXPECT_TRUE(last == first || last == first - 1) << first << " " << last;
    for (int k = 0; k < 20; ++k) {
        int v = PlayerPrefs::GetInt("k" + std::to_string(k), -1);
        EXPECT_TRUE(v == first || v == first - 1) << "k" << k << " = " << v;
    }
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndGameStartsOnDefaults) {
    {
        std::ofstream f(file(), std::ios::binary);
        // The bytes follow a fixed pattern, so each run sees the same garbage. It starts 00 EF,
        // which is not the header of an SQLite file.
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xFF));
    }
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(log.Count("is damaged"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file()));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
    // Exactly one file must carry the prefix: none would mean the damaged data was thrown away,
    // and more would mean it was moved more than once.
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
    // Nobody can create a folder under /proc, not even root, so Open fails here whatever user runs
    // the suite.
    EXPECT_FALSE(PlayerPrefs::Open("/proc/cupfall-cannot-exist"));
    EXPECT_EQ(log.Lines().size(), 1u);
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

namespace {
// One statement's first column on its own connection, as another reader of the file sees it.
std::string Query(const std::string& path, const char* sql) {
    // The fallback texts tell the failures apart in a test's output: the file did not open, the
    // statement failed or gave no row, or the column was NULL. Opening read-only also keeps a
    // query from creating a missing file.
    sqlite3* db = nullptr;
    std::string out = "(cannot open)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        out = "(no row)";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            // The text belongs to the statement, so it is copied into `out` before the finalize
            // below frees it.
            out = t ? reinterpret_cast<const char*>(t) : "(null)";
        }
        sqlite3_finalize(st);
    }
    // SQLite can hand back a connection even when opening fails, so the close is outside the `if`;
    // closing a null one does nothing.
    sqlite3_close(db);
    return out;
}

// The store before the batch: what must be read back after an interrupted one.
void WriteBaseline(const std::string& dir) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("money", 100);
    PlayerPrefs::SetInt("day", 1);
    PlayerPrefs::Close();
}
// Four writes: a changed int, a new 64-bit value, a new text, a deletion.
constexpr int kBatchWrites = 4;
// There is no call to Commit: the batch ends with the scope, after the fourth write. If a write is
// added or removed here, kBatchWrites has to follow, as the test compares it with the counted
// number.
void RunBatch() {
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("money", 250);
    // This value is far beyond 32 bits, so it would not survive being stored through an int.
    PlayerPrefs::SetInt64("giftAt", 1798099200123);
    PlayerPrefs::SetString("skin", "ball_gold");
    PlayerPrefs::DeleteKey("day");
}
// Checks both directions of an undo: the changed and the deleted key are back, and the two new
// keys are absent.
void ExpectBaseline() {
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("day"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("giftAt"));
    EXPECT_FALSE(PlayerPrefs::HasKey("skin"));
}
}  // namespace

TEST_F(PlayerPrefsTest, ABatchInterruptedAfterAnyOfItsWritesLeavesNoneOfThem) {
    // Killed right after write k (k = n: just before the commit), in a separate run of the game.
    const int writes = ForEachInterruptedWrite(
        dir, [] { PlayerPrefs::SetInt("money", 100); PlayerPrefs::SetInt("day", 1); }, RunBatch, [&](int) {
            // The helper has already reopened the store in this process, so these reads show what
            // the killed run left on the file.
            ExpectBaseline();
            EXPECT_EQ(Query(file(), "PRAGMA integrity_check"), "ok");
        });
    EXPECT_EQ(writes, kBatchWrites);
    // Write k + 1 fails (k = 0..n-1): one error, and the values read back are those from before.
    for (int k = 0; k < kBatchWrites; ++k) {
        SCOPED_TRACE("failed after write " + std::to_string(k));
        // This removes the folder itself, so the Open in WriteBaseline has to create it again. The
        // store is closed at this point, both on the first round and on later ones.
        fs::remove_all(dir);
        WriteBaseline(dir);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        PlayerPrefs::InterruptAfterWrites(k, PlayerPrefs::Interrupt::Fail);
        {
            // The capture must outlive RunBatch, because the batch ends inside it. With k = 2,
            // money and giftAt are accepted and skin is refused, yet the whole batch gives one
            // line and not one for each write.
            LogCapture log;
            RunBatch();
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find("was not stored (could not write"), std::string::npos) << log.Lines()[0].text;
        }
        // Checked here against the open store and again after a reopen, so that memory and file
        // must both have gone back to the old values.
        ExpectBaseline();
        PlayerPrefs::Close();
        EXPECT_EQ(Query(file(), "PRAGMA integrity_check"), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        ExpectBaseline();
        PlayerPrefs::Close();
    }
    // Not interrupted: all of it is stored.
    fs::remove_all(dir);
    WriteBaseline(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // A limit equal to the number of writes is the boundary case: the fourth write still passes,
    // and the commit does not count as a fifth.
    PlayerPrefs::InterruptAfterWrites(kBatchWrites, PlayerPrefs::Interrupt::Fail);
    RunBatch();
    // Only the batch's four writes are in this total; the two made by WriteBaseline are not.
    EXPECT_EQ(PlayerPrefs::WriteCount(), kBatchWrites);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt64("giftAt"), 1798099200123);
    EXPECT_EQ(PlayerPrefs::GetString("skin"), "ball_gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("day"));
}

TEST_F(PlayerPrefsTest, OutsideABatchEachWriteIsStoredAtOnce) {
    int status = InChild([&] {
        PlayerPrefs::Open(dir);
        // The process dies inside the second SetInt, after its write, so "c" is never attempted.
        // With no batch open, "a" and "b" must already be on the file.
        PlayerPrefs::InterruptAfterWrites(2, PlayerPrefs::Interrupt::Kill);
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetInt("b", 2);
        PlayerPrefs::SetInt("c", 3);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));

    // A refused write outside a batch is one error; the others stand.
    PlayerPrefs::InterruptAfterWrites(1);
    LogCapture log;
    PlayerPrefs::SetInt("d", 4);
    // The limit of one was used up by "d", so this write is refused. The process lives on, as the
    // default way of interrupting is a failure and not a kill.
    PlayerPrefs::SetInt("e", 5);
    EXPECT_EQ(log.Count("could not write 'e'"), 1);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("e"));
}

TEST_F(PlayerPrefsTest, NestedBatchesJoinTheOuterOneWhichCommitsAtItsEnd) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("a", 1);
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("b", 2);
            PlayerPrefs::Save();  // deferred: a checkpoint cannot run inside the transaction
            // Commit on the inner batch reports success but puts nothing on the file: the count of
            // 0 rows below shows that the outer batch still holds both writes.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(PlayerPrefs::InBatch());
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);  // the game reads its own writes at once
        EXPECT_EQ(Query(file(), "SELECT count(*) FROM prefs"), "0");  // nothing on the file yet
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    EXPECT_EQ(Query(file(), "SELECT count(*) FROM prefs"), "2");

    // A scope left by an exception stores nothing of its batch.
    try {
        // The throw ends this scope before a normal finish, so the batch must undo itself: "a"
        // goes back from 10 to the 1 stored above, both for the game and on the file.
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("a", 10);
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'a'"), "1");
}

TEST_F(PlayerPrefsTest, SixtyFourBitValuesAreStoredAsDecimalText) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The list holds both ends of the 64-bit range, where a conversion through double or through a
    // negated value would go wrong.
    const int64_t values[] = {0, -5, 1798099200123, INT64_MAX, INT64_MIN};
    for (int64_t v : values) {
        PlayerPrefs::SetInt64("v", v);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        EXPECT_EQ(PlayerPrefs::GetInt64("v"), v);
        // For -5 the expected result is "text -5": the type is checked as well as the digits, so a
        // value stored as an SQLite integer would fail.
        EXPECT_EQ(Query(file(), "SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'v'"), "text " + std::to_string(v));
    }
    PlayerPrefs::SetInt("small", 7);  // an older value written as an int reads too
    EXPECT_EQ(PlayerPrefs::GetInt64("small"), 7);
    // Text that is not wholly a 64-bit decimal number gives the default, not the part that could
    // be parsed: "12x" does not read as 12, "1e3" not as 1000, and the twenty nines are not cut
    // down to INT64_MAX.
    for (const char* text : {"", "12x", "1e3", "99999999999999999999"}) {
        PlayerPrefs::SetString("t", text);
        EXPECT_EQ(PlayerPrefs::GetInt64("t", -1), -1) << text;
    }
}

namespace {
// Writes rows straight into a store, as another program (or damage) could.
void RawRows(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT in this helper returns from the helper only; the calling test is marked as
    // failed but carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps text, NULL and 2.5 just as inserted.
    // Run before the store has made its own table, this definition is the one the store then
    // opens.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
}  // namespace

TEST_F(PlayerPrefsTest, UnreadableValuesReadAsTheDefaultWithOneWarningNamingKeyAndStoredText) {
    RawRows(file(),
            "INSERT INTO prefs VALUES ('asText', 0, 'abc'), ('asNull', 0, NULL), ('tooBig', 0, 99999999999),"
            " ('zero', 0, 0), ('asFloat', 0, 2.5), ('fine', 0, 7)");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    struct Case {
        const char* key;
        const char* stored;  // as the warning shows it; "" = no warning
        int read;
    };
    // The reads below use default 1 and range 1 to 100000. "tooBig" gives 1 and not 100000, so a
    // value out of range is replaced by the default and not clamped; "zero" is a proper int but
    // lies below the minimum.
    const Case cases[] = {
        {"asText", "\"abc\"", 1}, {"asNull", "NULL", 1}, {"tooBig", "99999999999", 1},
        {"zero", "0", 1},         {"asFloat", "2.5", 1}, {"fine", "", 7},
    };
    for (const Case& c : cases) {
        // Each key is read twice because the warning may come only once, however often the game
        // asks for the value.
        for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(PlayerPrefs::GetInt(c.key, 1, 1, 100000), c.read) << c.key;
        int lines = 0;
        for (const LogLine& l : log.Lines())
            if (l.text.find(std::string("'") + c.key + "'") != std::string::npos) ++lines;
        EXPECT_EQ(lines, *c.stored ? 1 : 0) << c.key;
        if (*c.stored) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.stored)) << c.key;
        }
    }
    // Nothing was moved aside: the file is sound, only some values are not.
    EXPECT_EQ(log.Count("damaged"), 0);
}

TEST_F(PlayerPrefsTest, ASecondProcessCannotOwnTheFolderButCanReadASnapshot) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("level", 4);
    // The parent still holds the store while this runs. The child must be refused with the Locked
    // problem and one message, and then still read level 4 through a snapshot.
    int status = InChild([&] {
        LogCapture log;
        bool opened = PlayerPrefs::Open(dir);
        bool locked = PlayerPrefs::LastOpenProblem() == PlayerPrefs::OpenProblem::Locked;
        bool named = log.Count("in use by another cupfall") == 1 && log.Lines().size() == 1;
        bool snapshot = PlayerPrefs::OpenSnapshot(dir) && PlayerPrefs::GetInt("level") == 4;
        // The results are folded into the exit code, the one thing the parent can see.
        _exit(!opened && locked && named && snapshot ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Once the first one closes, the folder is free.
    PlayerPrefs::Close();
    status = InChild([&] { _exit(PlayerPrefs::Open(dir) && PlayerPrefs::GetInt("level") == 4 ? 0 : 1); });
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PlayerPrefsTest, AReadOnlyStorePlaysWithoutSavingAndIsNeverMovedAside) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::Close();
    // Both permissions matter: the file cannot be written, and in a folder without write
    // permission no journal can be created and no file renamed.
    ASSERT_EQ(chmod(file().c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    int status = InChild([&] {
        // The suite may run as root, who writes anything: play as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        LogCapture log;
        // Open comes first in the chain, since the calls after it describe the store it opened.
        bool ok = PlayerPrefs::Open(dir) && PlayerPrefs::IsReadOnly() &&
                  PlayerPrefs::LastOpenProblem() == PlayerPrefs::OpenProblem::ReadOnly &&
                  PlayerPrefs::GetInt("level") == 5 && log.Count("progress will not be saved") == 1;
        PlayerPrefs::SetInt("level", 6);  // kept in memory for this run
        // The value changes in memory without a second message: the one warning at Open covers the
        // whole run.
        ok = ok && PlayerPrefs::GetInt("level") == 6 && log.Lines().size() == 1;
        PlayerPrefs::Close();
        // The snapshot reads the file again after the close, so the 6 kept in memory is gone and
        // the stored 5 is back.
        bool snapshot = PlayerPrefs::OpenSnapshot(dir) && PlayerPrefs::GetInt("level") == 5;
        _exit(ok && snapshot ? 0 : 1);
    });
    // Permissions are restored before the first ASSERT, because a failure there leaves the test at
    // once and TearDown could not empty a read-only folder.
    chmod(dir.c_str(), 0755);
    chmod(file().c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

TEST_F(PlayerPrefsTest, ADataFolderThatIsAFileIsNamedAsSuch) {
    std::string notFolder = dir + "/plain";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before Open looks at it.
    std::ofstream(notFolder) << "x";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(notFolder));
    EXPECT_EQ(log.Count("is a file, not a folder"), 1);
    EXPECT_EQ(log.Count("damaged"), 0);
}

TEST_F(PlayerPrefsTest, WritesWhileAnotherProgramLocksTheFileAreKeptAndWrittenOnceItIsFree) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The second connection keeps the file locked until its COMMIT below, so the ten writes that
    // follow cannot reach it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    for (int level = 1; level <= 10; ++level) PlayerPrefs::SetInt("level", level);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 1.0);  // one short wait, not 2 s for each write
    EXPECT_EQ(log.Count("locked by another program"), 1);
    // The read is answered from the values kept in memory, while the file still has none of them.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 10);
    // The lock has to go before Save, which would otherwise meet it again. Afterwards the file
    // holds level 10, the last of the ten values, next to the new one.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::SetInt("stars", 3);
    PlayerPrefs::Save();  // retries at once (later writes also retry, every second)
    EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key='level'"), "10");
    EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key='stars'"), "3");
}

TEST_F(PlayerPrefsTest, TheDumpIsJsonEvenForBytesThatAreNotUtf8) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // C3 A9 is a complete UTF-8 character and passes through unchanged. FF can never occur in
    // UTF-8 and the last C3 lacks its second byte, so each is written as an escape of its byte
    // value.
    PlayerPrefs::SetString("name", std::string("caf\xC3\xA9 \xFF\xC3"));
    EXPECT_EQ(PlayerPrefs::ToJson(), "{\"name\": \"caf\xC3\xA9 \\u00ff\\u00c3\"}");
}
