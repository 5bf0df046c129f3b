// A true/false setting kept in the settings store as the integer 1 or 0.
//
//   PersistentBool seen("TutorialSeen");
//   if (!seen.Value()) { ShowTutorial(); seen.SetValue(true); }
#pragma once
#include <string>

class PersistentBool {
public:
    explicit PersistentBool(std::string prefKey) : _prefKey(std::move(prefKey)) {}

    // True exactly when the stored integer (0 when absent) is 1.
    bool Value() const { return GetBool(_prefKey); }
    void SetValue(bool value) const { SetBool(_prefKey, value); }

    static bool GetBool(const std::string& prefKey);
    static void SetBool(const std::string& prefKey, bool value);

    const std::string& prefKey() const { return _prefKey; }

private:
    std::string _prefKey;
};
