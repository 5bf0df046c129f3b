// Reading authored JSON files with error lines a designer can act on.
// Every loader of the game's data files (skins, bonus levels, publisher
// settings, ...) reads and parses through these, and names values the same way.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace JsonText {
// The whole file; false with `why` = "the file cannot be read (<reason>)".
bool ReadFile(const std::string& path, std::string& text, std::string& why);
// False with `why` = "is not valid JSON: parse error at line L, column C: ...".
bool Parse(const std::string& text, nlohmann::json& root, std::string& why);
// A value as it stands in the file, shortened for an error line.
std::string Shown(const nlohmann::json& value);
// A JSON integer that fits an int.
bool IsWholeNumber(const nlohmann::json& value);
}  // namespace JsonText
