#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <exception>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <chrono>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"

namespace {
using Value = std::variant<long long, double, std::string>;  // index = stored type

std::map<std::string, Value> g_Values;
sqlite3* g_Db = nullptr;
sqlite3_stmt* g_Upsert = nullptr;
sqlite3_stmt* g_Delete = nullptr;
std::string g_Path;
bool g_ReadOnly = false;           // opened read-only: values change in memory only
int g_LockFd = -1;                 // "prefs.lock" beside the store, held while open
PlayerPrefs::OpenProblem g_Problem = PlayerPrefs::OpenProblem::None;
std::set<std::string> g_Warned;    // keys whose stored value was already reported unreadable
std::set<std::string> g_Pending;   // keys changed while the file was busy, written when it frees
bool g_BusyReported = false;
// After the file was found busy, writes only join the kept ones for a while
// instead of each waiting again; Save and Close retry at once.
std::chrono::steady_clock::time_point g_RetryAfter;
constexpr std::chrono::milliseconds kRetryEvery{1000};
constexpr int kBusyWaitMs = 250;   // one write waits this long for another program's lock

// The open batch (transaction) and the test hook.
int g_BatchDepth = 0;
bool g_TxOpen = false;                    // a BEGIN is in effect on the file
bool g_BatchFailed = false;               // something of this batch could not be stored
bool g_BatchAbandoned = false;            // the store was closed or reopened during the batch
std::string g_BatchError;                 // why, for the one error line
int g_BatchWrites = 0;
bool g_SaveAfterBatch = false;
std::map<std::string, Value> g_Snapshot;  // the values before the batch
int g_WriteCount = 0;
int g_HookLeft = -1;  // writes left before the hook interrupts; -1 = off
PlayerPrefs::Interrupt g_HookHow = PlayerPrefs::Interrupt::Fail;

bool MakeDirs(const std::string& dir) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void CloseDb() {
    // Closing rolls an open transaction back; the batch then belongs to a store that is gone.
    if (g_BatchDepth > 0) g_BatchAbandoned = true;
    g_TxOpen = false;
    if (g_Upsert) sqlite3_finalize(g_Upsert);
    if (g_Delete) sqlite3_finalize(g_Delete);
    g_Upsert = g_Delete = nullptr;
    if (g_Db) sqlite3_close(g_Db);
    g_Db = nullptr;
    g_ReadOnly = false;
}

void ReleaseLock() {
    if (g_LockFd >= 0) ::close(g_LockFd);  // closing drops the flock
    g_LockFd = -1;
}

// Takes "<dir>/prefs.lock" so that one process owns the folder at a time.
// False when another process holds it (`holder` = its pid as written there).
// A folder where the lock cannot even be created is read-only: no lock then.
bool TakeLock(const std::string& dir, std::string& holder) {
    std::string path = dir + "/prefs.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        return false;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The pid only makes the message of a second process clearer.
    }
    g_LockFd = fd;
    return true;
}

// The stored value of a row as the cell holds it: a text where an int was
// declared stays a text (and reads as the default, with a warning).
bool ReadCell(sqlite3_stmt* sel, const char* key, std::map<std::string, Value>& values) {
    switch (sqlite3_column_type(sel, 2)) {
        case SQLITE_INTEGER: values[key] = static_cast<long long>(sqlite3_column_int64(sel, 2)); return true;
        case SQLITE_FLOAT: values[key] = sqlite3_column_double(sel, 2); return true;
        case SQLITE_NULL:
            Debug::LogWarning(std::string("PlayerPrefs: the stored value of '") + key +
                              "' is NULL; it reads as its default");
            return false;
        default: {
            const unsigned char* t = sqlite3_column_text(sel, 2);
            values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            return true;
        }
    }
}

// How an open failed: only a file that is not a store (or fails its
// integrity check) is damaged; anything else (a lock, a permission, an I/O
// error) leaves the file where it is.
enum class OpenFailure { None, Damaged, Other };

// Opens the file and reads every row; on failure `why` says what happened.
// `readOnly` opens it without writing anything (no journal change, no table).
OpenFailure TryOpen(const std::string& path, bool readOnly, std::string& why) {
    auto fail = [&](int code) {
        why = g_Db ? sqlite3_errmsg(g_Db) : "cannot open";
        CloseDb();
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenFailure::Damaged : OpenFailure::Other;
    };
    int rc = readOnly ? sqlite3_open_v2(("file:" + path + "?mode=ro").c_str(), &g_Db,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(path.c_str(), &g_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(g_Db, 0);
    sqlite3_busy_timeout(g_Db, kBusyWaitMs);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(g_Db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        if (check) sqlite3_finalize(check);
        // A read-only file in WAL mode whose log cannot be opened: read it as it stands.
        if (readOnly && (rc == SQLITE_CANTOPEN || rc == SQLITE_READONLY)) {
            CloseDb();
            if (sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &g_Db,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
                return fail(SQLITE_CANTOPEN);
            rc = sqlite3_prepare_v2(g_Db, "PRAGMA integrity_check", -1, &check, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check);
            if (rc != SQLITE_ROW) {
                if (check) sqlite3_finalize(check);
                return fail(rc);
            }
        } else {
            return fail(rc);
        }
    }
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    const bool intact = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
    sqlite3_finalize(check);
    if (!intact) {
        why = "it fails its integrity check";
        CloseDb();
        return OpenFailure::Damaged;
    }
    if (!readOnly) {
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"})
            if (sqlite3_exec(g_Db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errcode(g_Db));
    }
    std::map<std::string, Value> values;
    sqlite3_stmt* sel = nullptr;
    rc = sqlite3_prepare_v2(g_Db, "SELECT key, type, value FROM prefs", -1, &sel, nullptr);
    if (rc != SQLITE_OK) {
        // A read-only file made by something else, without the table: nothing stored.
        if (readOnly && std::string(sqlite3_errmsg(g_Db)).find("no such table") != std::string::npos) {
            g_Values.clear();
            g_ReadOnly = true;
            return OpenFailure::None;
        }
        return fail(rc);
    }
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(sel, 0));
        if (!k) continue;
        ReadCell(sel, k, values);
    }
    sqlite3_finalize(sel);
    if (rc != SQLITE_DONE) return fail(rc);
    g_ReadOnly = readOnly;
    if (readOnly) {
        g_Values = std::move(values);
        return OpenFailure::None;
    }
    sqlite3_prepare_v2(g_Db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type=?2, value=?3",
                       -1, &g_Upsert, nullptr);
    sqlite3_prepare_v2(g_Db, "DELETE FROM prefs WHERE key = ?1", -1, &g_Delete, nullptr);
    g_Values = std::move(values);
    return OpenFailure::None;
}

// Runs one change on the file: inside a batch as part of its transaction,
// else on its own. `what` names the change in error lines. False when the
// file was busy (another program holds its lock) outside a batch: the change
// is then kept in memory and written later.
template <class Run>
bool StoreWrite(const std::string& what, Run run) {
    if (!g_Db || g_ReadOnly) return true;
    const bool inBatch = g_BatchDepth > 0;
    if (inBatch && g_BatchFailed) return true;  // the batch is undone anyway; its transaction may be gone
    std::string why;
    bool busy = false;
    if (g_HookLeft == 0) {
        if (g_HookHow == PlayerPrefs::Interrupt::Kill) std::raise(SIGKILL);
        why = "refused by the test hook";
    } else {
        if (inBatch && !g_TxOpen) {
            if (Exec(g_Db, "BEGIN IMMEDIATE")) g_TxOpen = true;
            else why = sqlite3_errmsg(g_Db);
        }
        if (why.empty() && !run()) {
            why = sqlite3_errmsg(g_Db);
            busy = sqlite3_errcode(g_Db) == SQLITE_BUSY || sqlite3_errcode(g_Db) == SQLITE_LOCKED;
        }
    }
    if (!why.empty()) {
        if (!inBatch && busy) {
            if (!g_BusyReported)
                Debug::LogWarning("PlayerPrefs: " + g_Path + " is locked by another program; changes are kept and "
                                  "written as soon as it is free");
            g_BusyReported = true;
            return false;
        }
        if (!inBatch) {
            Debug::LogError("PlayerPrefs: could not write " + what + " to " + g_Path + ": " + why);
        } else {
            g_BatchFailed = true;
            g_BatchError = "could not write " + what + ": " + why;
        }
        return true;
    }
    ++g_WriteCount;
    if (inBatch) ++g_BatchWrites;
    if (g_HookLeft > 0 && --g_HookLeft == 0 && g_HookHow == PlayerPrefs::Interrupt::Kill) std::raise(SIGKILL);
    return true;
}

bool WriteNow(const std::string& key, const Value& v) {
    return StoreWrite("'" + key + "'", [&] {
        sqlite3_reset(g_Upsert);
        sqlite3_bind_text(g_Upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(g_Upsert, 2, static_cast<int>(v.index()));
        if (auto* i = std::get_if<long long>(&v)) sqlite3_bind_int64(g_Upsert, 3, *i);
        else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(g_Upsert, 3, *d);
        else {
            auto& s = std::get<std::string>(v);
            sqlite3_bind_text(g_Upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        const bool ok = sqlite3_step(g_Upsert) == SQLITE_DONE;
        sqlite3_reset(g_Upsert);
        return ok;
    });
}

bool DeleteNow(const std::string& key) {
    return StoreWrite("the deletion of '" + key + "'", [&] {
        sqlite3_reset(g_Delete);
        sqlite3_bind_text(g_Delete, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(g_Delete) == SQLITE_DONE;
        sqlite3_reset(g_Delete);
        return ok;
    });
}

// Writes the changes kept while the file was busy; stops at the first that
// is still refused, so a file locked for long costs one short wait per write.
bool FlushPending(bool now = false) {
    if (!g_Pending.empty() && !now && std::chrono::steady_clock::now() < g_RetryAfter) return false;
    while (!g_Pending.empty() && g_BatchDepth == 0) {
        std::string key = *g_Pending.begin();
        auto it = g_Values.find(key);
        bool done = it != g_Values.end() ? WriteNow(key, it->second) : DeleteNow(key);
        if (!done) {
            g_RetryAfter = std::chrono::steady_clock::now() + kRetryEvery;
            return false;
        }
        g_Pending.erase(key);
    }
    if (g_Pending.empty() && g_BusyReported) {
        Debug::Log("PlayerPrefs: " + g_Path + " is free again; the kept changes are written");
        g_BusyReported = false;
    }
    return g_Pending.empty();
}

void Write(const std::string& key, const Value& v) {
    if (!g_Upsert) return;
    if (g_BatchDepth == 0 && !FlushPending()) {
        g_Pending.insert(key);
        return;
    }
    if (!WriteNow(key, v)) {
        g_Pending.insert(key);
        g_RetryAfter = std::chrono::steady_clock::now() + kRetryEvery;
    }
}

void Set(const std::string& key, Value v) {
    auto it = g_Values.find(key);
    if (it != g_Values.end() && it->second == v) return;  // unchanged: no disk write
    g_Values[key] = v;
    g_Warned.erase(key);  // a new value is warned about afresh
    Write(key, v);
}

// The length of the UTF-8 character starting at s[i], or 0 when the bytes
// there are not one (a stray continuation, a cut or overlong sequence).
size_t Utf8Length(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >> 4) == 0xE ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// A JSON string body; bytes that are not UTF-8 are written as \u00XX, one
// per byte, so the output is always valid JSON.
std::string JsonEscape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = Utf8Length(s, i);
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || n == 0) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}
}  // namespace

namespace {
// The stored value as text, for the warning line.
std::string StoredText(const Value& v) {
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", *d);
        std::string text = buf;
        // A real that happens to be whole still reads as a real ("0.0"), so
        // the warning says why it is not the whole number asked for.
        if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
        return text;
    }
    return "\"" + JsonEscape(std::get<std::string>(v)) + "\"";
}

// A stored value that cannot be read as asked reads as the default, with one
// warning per key naming it and what is stored.
template <class T>
T Unreadable(const std::string& key, const Value& v, T def, const char* expected) {
    if (g_Warned.insert(key).second) {
        std::ostringstream d;
        d << def;
        Debug::LogWarning("PlayerPrefs: '" + key + "' holds " + StoredText(v) + ", not " + expected +
                          "; it reads as its default " + d.str());
    }
    return def;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return GetInt(key, def, INT_MIN, INT_MAX); }

int PlayerPrefs::GetInt(const std::string& key, int def, int min, int max) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* i = std::get_if<long long>(&it->second)) {
        if (*i >= min && *i <= max) return static_cast<int>(*i);
        std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return Unreadable(key, it->second, def, range.c_str());
    }
    return Unreadable(key, it->second, def, "a whole number");
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) {
        if (std::isfinite(*d) && std::fabs(*d) <= 3.4e38) return static_cast<float>(*d);
        return Unreadable(key, it->second, def, "a finite number");
    }
    return Unreadable(key, it->second, def, "a number");
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return Unreadable(key, it->second, def, "a text");
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, static_cast<long long>(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return g_Values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (g_Values.erase(key) == 0 || !g_Delete) return;
    if ((g_BatchDepth == 0 && !FlushPending()) || !DeleteNow(key)) {
        g_Pending.insert(key);
        g_RetryAfter = std::chrono::steady_clock::now() + kRetryEvery;
    }
}

void PlayerPrefs::DeleteAll() {
    g_Values.clear();
    g_Pending.clear();
    if (!StoreWrite("the deletion of every key", [] { return Exec(g_Db, "DELETE FROM prefs"); }))
        Debug::LogError("PlayerPrefs: could not delete every key of " + g_Path + ": it is locked by another program");
}

int64_t PlayerPrefs::GetInt64(const std::string& key, int64_t def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* i = std::get_if<long long>(&it->second)) return *i;
    if (auto* s = std::get_if<std::string>(&it->second)) {
        int64_t v = 0;
        const char* b = s->data();
        const char* e = b + s->size();
        auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc() && r.ptr == e && !s->empty()) return v;
    }
    return Unreadable(key, it->second, def, "a whole number");
}

void PlayerPrefs::SetInt64(const std::string& key, int64_t value) { Set(key, std::to_string(value)); }

PlayerPrefs::Batch::Batch() : m_Exceptions(std::uncaught_exceptions()) {
    if (g_BatchDepth++ > 0) return;
    g_Snapshot = g_Values;
    g_BatchFailed = g_BatchAbandoned = g_SaveAfterBatch = false;
    g_BatchError.clear();
    g_BatchWrites = 0;
}

PlayerPrefs::Batch::~Batch() { Commit(); }

bool PlayerPrefs::Batch::Commit() {
    if (m_Ended) return !g_BatchFailed;
    m_Ended = true;
    if (std::uncaught_exceptions() > m_Exceptions && !g_BatchFailed) {
        g_BatchFailed = true;
        g_BatchError = "its scope was left by an exception";
    }
    if (--g_BatchDepth > 0) return !g_BatchFailed;
    if (g_TxOpen) {
        if (!g_BatchFailed && !Exec(g_Db, "COMMIT")) {
            g_BatchFailed = true;
            g_BatchError = std::string("could not commit: ") + sqlite3_errmsg(g_Db);
        }
        if (g_BatchFailed && !sqlite3_get_autocommit(g_Db)) Exec(g_Db, "ROLLBACK");
        g_TxOpen = false;
    }
    const bool stored = !g_BatchFailed;
    if (g_BatchFailed && !g_BatchAbandoned) {
        g_Values = std::move(g_Snapshot);
        Debug::LogError("PlayerPrefs: a batch of writes to " + (g_Path.empty() ? std::string("the store") : g_Path) +
                        " was not stored (" + g_BatchError +
                        "); none of its " + std::to_string(g_BatchWrites) + " writes is kept");
    }
    g_Snapshot.clear();
    g_BatchFailed = g_BatchAbandoned = false;
    if (g_SaveAfterBatch) {
        g_SaveAfterBatch = false;
        PlayerPrefs::Save();
    }
    return stored;
}

bool PlayerPrefs::InBatch() { return g_BatchDepth > 0; }

void PlayerPrefs::InterruptAfterWrites(int writes, Interrupt how) {
    g_HookLeft = writes < 0 ? -1 : writes;
    g_HookHow = how;
}

int PlayerPrefs::WriteCount() { return g_WriteCount; }

void PlayerPrefs::Save() {
    // Moves the log into the main file and syncs it: durable against power loss.
    if (!g_Db) return;
    if (g_BatchDepth > 0) {  // a checkpoint cannot run inside the transaction
        g_SaveAfterBatch = true;
        return;
    }
    FlushPending(true);
    Exec(g_Db, "PRAGMA synchronous=FULL");
    Exec(g_Db, "PRAGMA wal_checkpoint(FULL)");
    Exec(g_Db, "PRAGMA synchronous=NORMAL");
}

namespace {
std::string StorePath(const std::string& directory) {
    return directory + (directory.empty() || directory.back() == '/' ? "" : "/") + "prefs.sqlite";
}

bool IsFolder(const std::string& path, bool& exists) {
    struct stat st {};
    exists = ::stat(path.c_str(), &st) == 0;
    return exists && S_ISDIR(st.st_mode);
}
}  // namespace

bool PlayerPrefs::Open(const std::string& directory) {
    Close();
    g_WriteCount = 0;
    g_Problem = OpenProblem::None;
    bool exists = false;
    if (!IsFolder(directory, exists) && exists) {
        g_Problem = OpenProblem::Unusable;
        Debug::LogError("PlayerPrefs: the data folder " + directory + " is a file, not a folder; settings will not be kept");
        return false;
    }
    if (!MakeDirs(directory)) {
        g_Problem = OpenProblem::Unusable;
        Debug::LogError("PlayerPrefs: cannot create the data directory " + directory + ": " + std::strerror(errno));
        return false;
    }
    std::string holder;
    if (!TakeLock(directory, holder)) {
        g_Problem = OpenProblem::Locked;
        Debug::LogError("PlayerPrefs: the data folder " + directory + " is in use by another cupfall" +
                        (holder.empty() ? std::string() : " (process " + holder + ")"));
        return false;
    }
    std::string path = StorePath(directory);
    g_Path = path;
    // A store the player cannot write (or in a folder where its journal
    // cannot be made) is read as it stands; the game plays without saving.
    bool fileExists = false;
    IsFolder(path, fileExists);
    const bool readOnly = (fileExists && ::access(path.c_str(), W_OK) != 0) || ::access(directory.c_str(), W_OK) != 0;
    std::string why;
    OpenFailure failure = TryOpen(path, readOnly, why);
    if (failure == OpenFailure::None) {
        if (readOnly) {
            g_Problem = OpenProblem::ReadOnly;
            Debug::LogWarning("PlayerPrefs: " + path + " is read-only; the game plays, but progress will not be saved");
        }
        return true;
    }
    if (failure == OpenFailure::Other) {
        g_Problem = OpenProblem::Unusable;
        Debug::LogError("PlayerPrefs: cannot open " + path + " (" + why + "); it is left as it is and settings will not be kept");
        g_Values.clear();
        return false;
    }
    // Damaged: keep the bytes for inspection, start from defaults.
    std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    bool moved = true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        struct stat st;
        if (stat(from.c_str(), &st) == 0 && std::rename(from.c_str(), (aside + suffix).c_str()) != 0 && *suffix == '\0')
            moved = false;
    }
    if (!moved || readOnly) {
        g_Problem = OpenProblem::Unusable;
        Debug::LogError("PlayerPrefs: the settings file " + path + " is damaged (" + why +
                        ") and cannot be moved aside (" + std::strerror(errno) + "); settings will not be kept");
        g_Values.clear();
        return false;
    }
    Debug::LogError("PlayerPrefs: the settings file " + path + " is damaged (" + why + "); moved aside as " + aside +
                    ", starting from defaults");
    if (TryOpen(path, false, why) == OpenFailure::None) return true;
    g_Problem = OpenProblem::Unusable;
    Debug::LogError("PlayerPrefs: cannot open " + path + " (" + why + "); settings will not be kept");
    g_Values.clear();
    return false;
}

bool PlayerPrefs::OpenSnapshot(const std::string& directory) {
    Close();
    g_Problem = OpenProblem::None;
    std::string path = StorePath(directory);
    std::string why;
    if (TryOpen(path, true, why) == OpenFailure::None) {
        g_Path = path;
        return true;
    }
    g_Problem = OpenProblem::Unusable;
    Debug::LogError("PlayerPrefs: cannot read " + path + " (" + why + ")");
    g_Values.clear();
    return false;
}

PlayerPrefs::OpenProblem PlayerPrefs::LastOpenProblem() { return g_Problem; }
bool PlayerPrefs::IsReadOnly() { return g_ReadOnly; }

void PlayerPrefs::Close() {
    if (g_Db && !g_ReadOnly && !g_Pending.empty()) {
        // Last chance for changes kept while the file was busy: wait longer.
        sqlite3_busy_timeout(g_Db, 2000);
        if (!FlushPending(true))
            Debug::LogError("PlayerPrefs: " + std::to_string(g_Pending.size()) + " changes could not be written to " +
                            g_Path + ": it stayed locked by another program");
    }
    CloseDb();
    ReleaseLock();
    g_HookLeft = -1;
    g_Values.clear();
    g_Pending.clear();
    g_Warned.clear();
    g_BusyReported = false;
    g_Path.clear();
}

bool PlayerPrefs::IsOpen() { return g_Db != nullptr; }
std::string PlayerPrefs::FilePath() { return g_Path; }

std::string PlayerPrefs::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/cupfall";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/cupfall";
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() {
    std::vector<Entry> out;
    for (auto& [k, v] : g_Values) {
        Entry e{k, static_cast<int>(v.index()), 0, 0.0, {}};
        if (auto* i = std::get_if<long long>(&v)) e.intValue = *i;
        else if (auto* d = std::get_if<double>(&v)) e.floatValue = *d;
        else e.textValue = std::get<std::string>(v);
        out.push_back(std::move(e));
    }
    return out;
}

std::string PlayerPrefs::ToJson() {
    std::ostringstream os;
    os << "{";
    bool first = true;
    for (auto& e : Entries()) {
        if (!first) os << ", ";
        first = false;
        os << "\"" << JsonEscape(e.key) << "\": ";
        if (e.type == 0) os << e.intValue;
        else if (e.type == 1) {
            if (std::isfinite(e.floatValue)) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.9g", e.floatValue);
                std::string s = buf;
                if (s.find_first_of(".eE") == std::string::npos) s += ".0";
                os << s;
            } else {
                os << "null";
            }
        } else os << "\"" << JsonEscape(e.textValue) << "\"";
    }
    os << "}";
    return os.str();
}
