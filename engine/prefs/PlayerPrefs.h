// The persistent key-value settings store: integer, float and text values
// under text keys, in one SQLite file.
//
// Every setter writes through (WAL mode), so a value survives a crash of the
// game as soon as the setter returns; Save() also makes it survive a power
// loss. Reads come from an in-memory copy. A damaged or unreadable file is
// moved aside as "<name>.corrupt-<unix seconds>" with one logged error, and
// the game goes on from defaults. A read of the wrong type returns the default.
//
// Table layout (one row per key):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)
//   type 0 = int (INTEGER value), 1 = float (REAL value), 2 = text (TEXT value)
#pragma once
#include <string>
#include <vector>

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Opens (or creates) the store "<dir>/prefs.sqlite". Until opened, the
    // store lives in memory only. Returns false when the directory cannot be
    // used (the store then stays in memory, and the error is logged).
    static bool Open(const std::string& directory);
    static void Close();
    static bool IsOpen();
    static std::string FilePath();

    // The default data directory: $XDG_DATA_HOME/cupfall, else ~/.local/share/cupfall.
    static std::string DefaultDirectory();

    // Every stored key with its type and value, sorted by key (for --dump-prefs).
    struct Entry {
        std::string key;
        int type;  // 0 int, 1 float, 2 text
        long long intValue;
        double floatValue;
        std::string textValue;
    };
    static std::vector<Entry> Entries();
    // The entries as one JSON object, e.g. {"level": 3, "money": 120, "name": "x"}.
    static std::string ToJson();
};
