// Base of a retention feature's stored state: every key it keeps in the
// settings store is "Ostrel_" + KeyPrefix() + "_" + key, so two features
// never share a key and a designer reads whose state a key is.
//
//   class DailyRewardsPersistenceController : public AbstractPersistenceController {
//       std::string KeyPrefix() const override { return "DailyRewards"; }
//   };
//   store.SetLong("streakStart", DeviceClock::NowUnixSeconds());
//
// 64-bit values (instants) are stored as decimal text.
#pragma once
#include <cstdint>
#include <string>

class AbstractPersistenceController {
public:
    virtual ~AbstractPersistenceController() = default;
    virtual std::string KeyPrefix() const = 0;

    std::string GetKey(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value) const;
    // The stored integer equals 1 (`defaultValue` as 1 or 0 when absent).
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value) const;
    // The stored text read as a 64-bit integer; `defaultValue` when absent or
    // when the text is not a decimal number (TryGetLong tells the two apart).
    int64_t GetLong(const std::string& key, int64_t defaultValue = 0) const;
    // False when the key is absent or its text is not a whole decimal number
    // that fits 64 bits (`text` then holds what is stored).
    bool TryGetLong(const std::string& key, int64_t& value, std::string* text = nullptr) const;
    void SetLong(const std::string& key, int64_t value) const;
    void DeleteKey(const std::string& key) const;
    // Flushes the store to disk.
    void Save() const;

    // Strict decimal parse of a 64-bit integer: optional '-', digits, nothing else.
    static bool ParseLong(const std::string& text, int64_t& value);
};
