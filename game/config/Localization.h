// The texts the player reads, in the player's language: one table per
// language in assets/texts/<language>.json (English: en.json), a flat object
// of keys to texts:
//
//   {"Generic.You": "You",
//    "End.Score": "Score {0}",
//    "Bonus.LevelsUntil": {"one": "{0} level until bonus", "other": "{0} levels until bonus"}}
//
// A text may hold placeholders {0}, {1}, ... filled from the arguments; a key
// may have plural forms ("zero" optional, "one", "other" required) picked by
// a count. Whole-number arguments are shown grouped ("150 000"), the way every
// number the player reads is shown.
//
// The language is the system locale's (LC_ALL, LC_MESSAGES, LANG) when a
// table exists for it, else English. A key the table lacks shows as the key
// itself, with one warning per key in the log. A missing or broken table is
// one error naming the file and the key or position; every text then shows
// as its key and the game runs on. Tables are read on first use.
//
// Every key the code asks for is written as a literal, the first argument of
// GetTranslation or GetPlural, so a test can check each one against en.json.
#pragma once
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

class Localization {
public:
    // The text of `key` in the current language (its "other" form for a
    // plural key), placeholders filled from `args`.
    static std::string GetTranslation(const std::string& key);
    template <class... Args>
    static std::string GetTranslation(const std::string& key, const Args&... args) {
        return Fill(Lookup(key, nullptr), {Arg(args)...});
    }
    // The form of a plural key that suits `count`, with {0} = the count
    // (grouped) and {1}, ... = `args`.
    template <class... Args>
    static std::string GetPlural(const std::string& key, long long count, const Args&... args) {
        return Fill(Lookup(key, &count), {Number(count), Arg(args)...});
    }

    // A number as the player reads it: a space every three digits ("150 000", "-5").
    static std::string Number(long long value);

    // Loads the table for the system language from the assets folder
    // (English when there is none). Called at start so a broken table is
    // reported at once; a failure is logged, never fatal.
    static bool Load();
    // Loads `<directory>/<language>.json`; false (and one logged error) when
    // it is missing or broken, and every text then shows as its key.
    static bool LoadLanguage(const std::string& language, const std::string& directory);
    // The same from text in memory; `path` names the table in errors. False
    // with `error` set, and the current table kept, when it is refused.
    static bool LoadFromText(const std::string& language, const std::string& text, const std::string& path,
                             std::string& error);
    // The language of the table in use ("en"), "" when none is loaded.
    static std::string Language();
    // Whether the table in use has `key`.
    static bool HasKey(const std::string& key);
    // Every key of the table in use, sorted.
    static std::vector<std::string> Keys();
    // The language of the system locale ("fr" for fr_FR.UTF-8), "en" when it
    // names none.
    static std::string SystemLanguage();
    // Forget the table and the warned keys; the next use loads again (tests).
    static void Reset();

private:
    static const std::string& Lookup(const std::string& key, const long long* count);
    static std::string Fill(const std::string& pattern, const std::vector<std::string>& args);
    template <class T>
    static std::string Arg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            return Number(static_cast<long long>(value));
        } else {
            std::ostringstream os;
            os << value;
            return os.str();
        }
    }
};
