/*
 * Keeps one process-wide table of texts and serves every lookup from it. The first query triggers
 * Load, which picks a language, reads its file and validates every entry before the table is
 * replaced. A lookup then chooses the plain or plural form, and Fill puts the arguments into its
 * placeholders. Failed file loads are remembered too, so a missing table is not read again on
 * every text.
 */
#include "game/config/Localization.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"

namespace {
// One text: either a plain text, or plural forms (zero optional, one, other).
struct Entry {
    std::string text;  // the text, or the "other" form of a plural key
    std::string one;
    std::string zero;
    bool plural = false;
    bool hasZero = false;
};

// `loaded` and `usable` differ after a failure: loaded true with usable false means the attempt
// was made and keys stand in for texts.
struct Table {
    bool loaded = false;   // a load was attempted
    bool usable = false;   // a table is in use
    std::string language;
    std::string path;
    std::map<std::string, Entry> entries;
    std::set<std::string> warned;  // missing keys already reported
};

// Built on first call, so a text may be asked for during static initialisation of another file.
Table& State() {
    static Table t;
    return t;
}

// Load ends in LoadLanguage, which sets `loaded` on success and failure alike, so this runs it
// once until Reset.
void EnsureLoaded() {
    if (!State().loaded) Localization::Load();
}

// Placeholders are {N} with N a whole number; any other brace is a typo the
// player would see.
bool CheckPlaceholders(const std::string& text, std::string& why) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            // A matched '}' is skipped by the jump to j below, so one met here has no opening
            // brace.
            why = "has a '}' without its '{'";
            return false;
        }
        if (text[i] != '{') continue;
        size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // In order: no digit after the brace ("{}"), text ended too soon ("{0"), or another
        // character in the way ("{0x}").
        if (j == i + 1 || j >= text.size() || text[j] != '}') {
            why = "has a placeholder that is not {0}, {1}, ...";
            return false;
        }
        i = j;
    }
    return true;
}

// Fills `out` from a string or an object of forms. On false, `out` may be half filled and must be
// dropped, as LoadFromText does.
bool ReadEntry(const std::string& key, const nlohmann::json& v, Entry& out, std::string& why) {
    std::string bad;
    if (v.is_string()) {
        out.text = v.get<std::string>();
        if (!CheckPlaceholders(out.text, bad)) {
            why = "key \"" + key + "\" " + bad;
            return false;
        }
        return true;
    }
    if (!v.is_object()) {
        why = "key \"" + key + "\" must be a text or plural forms {\"one\": ..., \"other\": ...}, not " + JsonText::Shown(v);
        return false;
    }
    out.plural = true;
    bool hasOther = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& form = it.key();
        if (form != "zero" && form != "one" && form != "other") {
            why = "key \"" + key + "\" has an unknown plural form \"" + form + "\" (zero, one or other)";
            return false;
        }
        if (!it->is_string()) {
            why = "key \"" + key + "\" form \"" + form + "\" must be a text, not " + JsonText::Shown(*it);
            return false;
        }
        std::string s = it->get<std::string>();
        if (!CheckPlaceholders(s, bad)) {
            why = "key \"" + key + "\" form \"" + form + "\" " + bad;
            return false;
        }
        // "other" shares the field of plain texts, so a lookup without a count needs no special
        // case.
        if (form == "other") out.text = s, hasOther = true;
        else if (form == "one") out.one = s;
        else out.zero = s, out.hasZero = true;
    }
    if (!hasOther) {
        why = "key \"" + key + "\" has plural forms without \"other\"";
        return false;
    }
    // Without its own form, a count of 1 shows the "other" text instead of an empty one.
    if (!v.contains("one")) out.one = out.text;
    return true;
}

std::string LocaleLanguage(const char* value) {
    // "fr_FR.UTF-8", "pt-BR", "de@euro", "C", "POSIX"
    std::string s = value;
    // With no separator, end is npos and substr takes the whole value. "C.UTF-8" gives "C", which
    // counts as no language below.
    size_t end = s.find_first_of("_-.@");
    std::string lang = s.substr(0, end);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang.empty() || lang == "c" || lang == "posix") return "";
    for (char c : lang)
        if (c < 'a' || c > 'z') return "";
    return lang;
}
}  // namespace

std::string Localization::GetTranslation(const std::string& key) { return Fill(Lookup(key, nullptr), {}); }

// The result may refer to `key` itself or into the table, so it must be used before the key dies
// or the table is replaced. The callers pass it to Fill within the same expression, which keeps
// even a temporary key alive.
const std::string& Localization::Lookup(const std::string& key, const long long* count) {
    EnsureLoaded();
    Table& t = State();
    auto it = t.entries.find(key);
    if (it == t.entries.end()) {
        // With no table at all, the one load error already says why.
        if (t.usable && t.warned.insert(key).second)
            Debug::LogWarning("Localization: " + t.path + " has no text for key \"" + key + "\"");
        return key;
    }
    const Entry& e = it->second;
    // A null count marks a plain translation, and a plain text ignores any count.
    if (!count || !e.plural) return e.text;
    if (*count == 0 && e.hasZero) return e.zero;
    // English plural rule: one for 1 (and -1), other for everything else, 0 included.
    if (*count == 1 || *count == -1) return e.one;
    return e.text;
}

// A placeholder whose number has no argument stays as written: "Score {0}" with no arguments shows
// "Score {0}". Inserted arguments are not scanned again, so braces inside them are harmless to the
// result.
std::string Localization::Fill(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) n = n * 10 + static_cast<size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
                out += args[n];
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Localization::Number(long long value) {
    // Negated as unsigned because the smallest long long has no positive counterpart, and negating
    // it directly would overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // Digits left to write decide the gap: for 150000 at i = 3, 6 - 3 = 3, giving "150 000".
        // The i > 0 test stops a leading space.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

bool Localization::Load() {
    const std::string dir = Assets::Path("texts");
    const std::string lang = SystemLanguage();
    // A language without a table is normal and goes quietly to English; only a table that exists
    // but fails logs an error first.
    if (lang != "en" && std::filesystem::exists(dir + "/" + lang + ".json")) {
        if (LoadLanguage(lang, dir)) return true;
        // A broken translation falls back to English rather than to bare keys.
    }
    return LoadLanguage("en", dir);
}

// Both failure paths swap in an empty table marked loaded, discarding the one in use, unlike
// LoadFromText, which leaves it alone.
bool Localization::LoadLanguage(const std::string& language, const std::string& directory) {
    const std::string path = directory + "/" + language + ".json";
    std::string text, why, error;
    if (!JsonText::ReadFile(path, text, why)) {
        Table& t = State();
        t = Table{};
        t.loaded = true;
        t.path = path;
        Debug::LogError("Texts " + path + ": " + why + "; texts show as their keys");
        return false;
    }
    if (LoadFromText(language, text, path, error)) return true;
    Table& t = State();
    t = Table{};
    // Without this mark each later lookup would try the file again and log the same error.
    t.loaded = true;
    t.path = path;
    Debug::LogError(error + "; texts show as their keys");
    return false;
}

bool Localization::LoadFromText(const std::string& language, const std::string& text, const std::string& path,
                                std::string& error) {
    nlohmann::json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) {
        error = "Texts " + path + " " + why;
        return false;
    }
    if (!root.is_object()) {
        error = "Texts " + path + ": must be an object of keys to texts, not " + JsonText::Shown(root);
        return false;
    }
    // Entries gather in a local map, so a refusal halfway through leaves the current table
    // untouched.
    std::map<std::string, Entry> entries;
    for (auto it = root.begin(); it != root.end(); ++it) {
        Entry e;
        if (it.key().empty()) {
            error = "Texts " + path + ": a key is empty";
            return false;
        }
        if (!ReadEntry(it.key(), *it, e, why)) {
            error = "Texts " + path + ": " + why;
            return false;
        }
        entries.emplace(it.key(), std::move(e));
    }
    Table& t = State();
    // Starting from a fresh Table also clears the warned keys, so the new table reports its own
    // gaps.
    t = Table{};
    t.loaded = t.usable = true;
    t.language = language;
    t.path = path;
    t.entries = std::move(entries);
    return true;
}

std::string Localization::Language() {
    EnsureLoaded();
    return State().usable ? State().language : std::string();
}

bool Localization::HasKey(const std::string& key) {
    EnsureLoaded();
    return State().entries.count(key) > 0;
}

std::vector<std::string> Localization::Keys() {
    EnsureLoaded();
    std::vector<std::string> keys;
    // std::map iterates in key order, which gives the sorted result.
    for (auto& [k, e] : State().entries) keys.push_back(k);
    return keys;
}

std::string Localization::SystemLanguage() {
    // The POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The first variable that is set and not empty decides, even if it names no language:
        // LC_ALL=C with LANG=fr_FR.UTF-8 gives "en".
        if (v && *v) {
            std::string lang = LocaleLanguage(v);
            return lang.empty() ? "en" : lang;
        }
    }
    return "en";
}

// Clears `loaded` as well, which is what makes the next lookup load again.
void Localization::Reset() { State() = Table{}; }
