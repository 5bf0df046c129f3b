// Reading authored JSON files with error lines a designer can act on.
// Every loader of the game's data files (skins, bonus levels, publisher
// settings, ...) reads and parses through these, and names values the same way.
#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace JsonText {
// No authored file nests deeper than a handful of levels; a file nested past
// this is refused while it is parsed, before anything walks it.
constexpr int kMaxDepth = 64;
// The longest excerpt of a value an error line shows.
constexpr size_t kShownChars = 40;

// The whole file; false with `why` = "the file cannot be read (<reason>)"
// (a folder is named as such).
bool ReadFile(const std::string& path, std::string& text, std::string& why);
// The same, with the error line a loader gives: `label` "path": reason.
bool ReadFile(const std::string& path, const std::string& label, std::string& text, std::string& error);
// False with `why` = "is not valid JSON: parse error at line L, column C: ..."
// or "is not valid JSON: nested deeper than 64 levels".
bool Parse(const std::string& text, nlohmann::json& root, std::string& why);
// A data file that is one object with a fixed set of keys: parses `text`,
// refuses a key not in `keys` ("is not a key of <owner> (k1, k2, ...)") and
// a missing one ("is missing"). False with `where` (the key at fault, "" for
// the whole file) and `why`.
bool ParseObject(const std::string& text, std::initializer_list<const char*> keys, const std::string& owner, nlohmann::json& root,
                 std::string& where, std::string& why);
// A value as it stands in the file, shortened for an error line: at most
// kShownChars bytes, never cutting a character, written without recursion.
std::string Shown(const nlohmann::json& value);
// Cuts a text to at most `maxBytes` bytes at a character boundary, "..." added.
std::string Shortened(const std::string& text, size_t maxBytes);
// A JSON integer that fits an int.
bool IsWholeNumber(const nlohmann::json& value);
}  // namespace JsonText
