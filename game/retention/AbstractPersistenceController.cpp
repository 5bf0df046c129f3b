/*
 * Maps a feature's short key names to prefixed keys in PlayerPrefs, with every read, write and
 * delete going through GetKey. Bools are kept as the integers 1 and 0, and 64-bit values as text
 * that ParseLong checks when it is read back. The object caches nothing, and the setters do not
 * call Save, so a caller that needs the data on disk calls it afterwards.
 */
#include "game/retention/AbstractPersistenceController.h"

#include <charconv>

#include "engine/prefs/PlayerPrefs.h"

// Prefix DailyRewards and key streakStart give Ostrel_DailyRewards_streakStart. Stored values are
// found by this exact form, so changing it would leave them unread.
std::string AbstractPersistenceController::GetKey(const std::string& key) const {
    return "Ostrel_" + KeyPrefix() + "_" + key;
}
bool AbstractPersistenceController::HasKey(const std::string& key) const { return PlayerPrefs::HasKey(GetKey(key)); }
int AbstractPersistenceController::GetInt(const std::string& key, int defaultValue) const {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue);
}
void AbstractPersistenceController::SetInt(const std::string& key, int value) const { PlayerPrefs::SetInt(GetKey(key), value); }
bool AbstractPersistenceController::GetBool(const std::string& key, bool defaultValue) const {
    return PlayerPrefs::GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}
void AbstractPersistenceController::SetBool(const std::string& key, bool value) const {
    PlayerPrefs::SetInt(GetKey(key), value ? 1 : 0);
}
std::string AbstractPersistenceController::GetString(const std::string& key, const std::string& defaultValue) const {
    return PlayerPrefs::GetString(GetKey(key), defaultValue);
}
void AbstractPersistenceController::SetString(const std::string& key, const std::string& value) const {
    PlayerPrefs::SetString(GetKey(key), value);
}

// The conversion must use up the whole text: "12a" stops at the a and is refused, though value is
// then already 12, so callers go by the result. A number beyond 64 bits is refused through ec.
bool AbstractPersistenceController::ParseLong(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') return false;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

int64_t AbstractPersistenceController::GetLong(const std::string& key, int64_t defaultValue) const {
    int64_t value = 0;
    return TryGetLong(key, value) ? value : defaultValue;
}

bool AbstractPersistenceController::TryGetLong(const std::string& key, int64_t& value, std::string* text) const {
    if (!HasKey(key)) {
        if (text) text->clear();
        return false;
    }
    const std::string stored = PlayerPrefs::GetString(GetKey(key), "");
    if (text) *text = stored;
    return ParseLong(stored, value);
}

void AbstractPersistenceController::SetLong(const std::string& key, int64_t value) const {
    PlayerPrefs::SetString(GetKey(key), std::to_string(value));
}
void AbstractPersistenceController::DeleteKey(const std::string& key) const { PlayerPrefs::DeleteKey(GetKey(key)); }
void AbstractPersistenceController::Save() const { PlayerPrefs::Save(); }
