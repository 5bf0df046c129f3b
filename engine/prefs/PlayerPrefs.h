// The persistent key-value settings store: integer, float and text values
// under text keys, in one SQLite file.
//
// Every setter writes through (WAL mode), so a value survives a crash of the
// game as soon as the setter returns; Save() also makes it survive a power
// loss. Inside a PlayerPrefs::Batch the writes are one transaction instead:
// all of them are stored when the batch ends, or none (a crash, a failed
// write, an exception leaving the scope). Reads come from an in-memory copy.
// A file that is not a store (or fails its integrity check) is moved aside as
// "<name>.corrupt-<unix seconds>" with one logged error, and the game goes on
// from defaults. A read of the wrong type returns the default, with a warning.
//
// Table layout (one row per key):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)
//   type 0 = int (INTEGER value), 1 = float (REAL value), 2 = text (TEXT value;
//   SetInt64 values are text too, in decimal)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PlayerPrefs {
public:
    // A stored value of another type, or a whole number outside [min, max],
    // reads as `defaultValue` with one warning naming the key and what is stored.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static int GetInt(const std::string& key, int defaultValue, int min, int max);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // 64-bit whole numbers (coins, instants), stored as decimal text so no
    // reader narrows them. GetInt64 also reads a value written by SetInt.
    static int64_t GetInt64(const std::string& key, int64_t defaultValue = 0);
    static void SetInt64(const std::string& key, int64_t value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Opens (or creates) the store "<dir>/prefs.sqlite". Until opened, the
    // store lives in memory only. Returns false when the directory cannot be
    // used (the store then stays in memory, and the error is logged).
    //
    // One process owns a data folder at a time: Open takes "<dir>/prefs.lock"
    // and fails (LastOpenProblem() == Locked, one error line) while another
    // holds it. A store that cannot be written is opened read-only: values
    // change in memory only (ReadOnly, one warning). Only a file that is not a
    // database or fails its integrity check is moved aside; any other failure
    // leaves it where it is. While another program locks the file, changes are
    // kept and written as soon as it is free (at the latest on Close).
    static bool Open(const std::string& directory);
    // Reads the store as it stands, read-only, without the lock and never
    // moving anything (for --dump-prefs).
    static bool OpenSnapshot(const std::string& directory);
    enum class OpenProblem { None, ReadOnly, Locked, Unusable };
    static OpenProblem LastOpenProblem();
    static bool IsReadOnly();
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

    // While alive, every write is part of one SQLite transaction, committed
    // when the outermost batch ends; a batch made inside another joins it.
    // If any write of the batch fails, or the commit does, or the scope is
    // left by an exception, nothing of the batch is stored and the values
    // read back are those from before it (one error is logged).
    //
    //   { PlayerPrefs::Batch batch; PlayerPrefs::SetInt("money", m); PlayerPrefs::SetInt("day", d); }
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now (the outermost one commits); true when its
        // writes are stored (or, for a joined batch, none has failed so
        // far). Later calls and the destructor then do nothing.
        bool Commit();

    private:
        bool m_Ended = false;
        int m_Exceptions;  // exceptions in flight when it began
    };
    static bool InBatch();

    // Test hook for "interrupted at each write": after `writes` more writes
    // reach the file, the next ones fail (Fail: they are refused like a full
    // disk) or the process is killed right there (Kill: SIGKILL, as a crash
    // or the system would). A write is one stored change: a set that changes
    // a value, a delete, a delete-all. Negative `writes` turns the hook off.
    enum class Interrupt { Fail, Kill };
    static void InterruptAfterWrites(int writes, Interrupt how = Interrupt::Fail);
    // Writes that reached the file since the store was opened (test hook).
    static int WriteCount();
};
