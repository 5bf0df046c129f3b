#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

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
#include <map>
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
}

// Opens the file and reads every row; false (with `why`) when the file is not a sound store.
bool TryOpen(const std::string& path, std::string& why) {
    if (sqlite3_open_v2(path.c_str(), &g_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        why = g_Db ? sqlite3_errmsg(g_Db) : "cannot open";
        CloseDb();
        return false;
    }
    sqlite3_busy_timeout(g_Db, 2000);
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(g_Db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    if (check) sqlite3_finalize(check);
    if (!ok) {
        why = sqlite3_errmsg(g_Db);
        if (why == "not an error") why = "integrity check failed";
        CloseDb();
        return false;
    }
    if (!Exec(g_Db, "PRAGMA journal_mode=WAL") || !Exec(g_Db, "PRAGMA synchronous=NORMAL") ||
        !Exec(g_Db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)")) {
        why = sqlite3_errmsg(g_Db);
        CloseDb();
        return false;
    }
    sqlite3_stmt* sel = nullptr;
    if (sqlite3_prepare_v2(g_Db, "SELECT key, type, value FROM prefs", -1, &sel, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(g_Db);
        CloseDb();
        return false;
    }
    std::map<std::string, Value> values;
    int rc;
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(sel, 0));
        if (!k) continue;
        int type = sqlite3_column_int(sel, 1);
        if (type == 0) values[k] = static_cast<long long>(sqlite3_column_int64(sel, 2));
        else if (type == 1) values[k] = sqlite3_column_double(sel, 2);
        else {
            const unsigned char* t = sqlite3_column_text(sel, 2);
            values[k] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(sel);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(g_Db);
        CloseDb();
        return false;
    }
    sqlite3_prepare_v2(g_Db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type=?2, value=?3",
                       -1, &g_Upsert, nullptr);
    sqlite3_prepare_v2(g_Db, "DELETE FROM prefs WHERE key = ?1", -1, &g_Delete, nullptr);
    g_Values = std::move(values);
    return true;
}

// Runs one change on the file: inside a batch as part of its transaction,
// else on its own. `what` names the change in error lines.
template <class Run>
void StoreWrite(const std::string& what, Run run) {
    if (!g_Db) return;
    const bool inBatch = g_BatchDepth > 0;
    if (inBatch && g_BatchFailed) return;  // the batch is undone anyway; its transaction may be gone
    std::string why;
    if (g_HookLeft == 0) {
        if (g_HookHow == PlayerPrefs::Interrupt::Kill) std::raise(SIGKILL);
        why = "refused by the test hook";
    } else {
        if (inBatch && !g_TxOpen) {
            if (Exec(g_Db, "BEGIN IMMEDIATE")) g_TxOpen = true;
            else why = sqlite3_errmsg(g_Db);
        }
        if (why.empty() && !run()) why = sqlite3_errmsg(g_Db);
    }
    if (!why.empty()) {
        if (!inBatch) {
            Debug::LogError("PlayerPrefs: could not write " + what + " to " + g_Path + ": " + why);
        } else {
            g_BatchFailed = true;
            g_BatchError = "could not write " + what + ": " + why;
        }
        return;
    }
    ++g_WriteCount;
    if (inBatch) ++g_BatchWrites;
    if (g_HookLeft > 0 && --g_HookLeft == 0 && g_HookHow == PlayerPrefs::Interrupt::Kill) std::raise(SIGKILL);
}

void Write(const std::string& key, const Value& v) {
    if (!g_Upsert) return;
    StoreWrite("'" + key + "'", [&] {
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

void Set(const std::string& key, Value v) {
    auto it = g_Values.find(key);
    if (it != g_Values.end() && it->second == v) return;  // unchanged: no disk write
    g_Values[key] = v;
    Write(key, v);
}

std::string JsonEscape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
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

int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* i = std::get_if<long long>(&it->second)) return static_cast<int>(*i);
    return def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<float>(*d);
    return def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto it = g_Values.find(key);
    if (it == g_Values.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, static_cast<long long>(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return g_Values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (g_Values.erase(key) == 0 || !g_Delete) return;
    StoreWrite("the deletion of '" + key + "'", [&] {
        sqlite3_reset(g_Delete);
        sqlite3_bind_text(g_Delete, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(g_Delete) == SQLITE_DONE;
        sqlite3_reset(g_Delete);
        return ok;
    });
}

void PlayerPrefs::DeleteAll() {
    g_Values.clear();
    StoreWrite("the deletion of every key", [] { return Exec(g_Db, "DELETE FROM prefs"); });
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
    return def;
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
    Exec(g_Db, "PRAGMA synchronous=FULL");
    Exec(g_Db, "PRAGMA wal_checkpoint(FULL)");
    Exec(g_Db, "PRAGMA synchronous=NORMAL");
}

bool PlayerPrefs::Open(const std::string& directory) {
    Close();
    g_WriteCount = 0;
    if (!MakeDirs(directory)) {
        Debug::LogError("PlayerPrefs: cannot create the data directory " + directory + ": " + std::strerror(errno));
        return false;
    }
    std::string path = directory + (directory.empty() || directory.back() == '/' ? "" : "/") + "prefs.sqlite";
    g_Path = path;
    std::string why;
    if (TryOpen(path, why)) return true;
    // Damaged: keep the bytes for inspection, start from defaults.
    std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        struct stat st;
        if (stat(from.c_str(), &st) == 0) std::rename(from.c_str(), (aside + suffix).c_str());
    }
    Debug::LogError("PlayerPrefs: the settings file " + path + " is damaged (" + why + "); moved aside as " + aside +
                    ", starting from defaults");
    if (TryOpen(path, why)) return true;
    Debug::LogError("PlayerPrefs: cannot open " + path + " (" + why + "); settings will not be kept");
    g_Values.clear();
    return false;
}

void PlayerPrefs::Close() {
    CloseDb();
    g_HookLeft = -1;
    g_Values.clear();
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
