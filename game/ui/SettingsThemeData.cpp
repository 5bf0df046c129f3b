/*
 * Reads the theme colours from a folder of JSON files into a list kept for the run. All loads on
 * its first call through LoadFolder and then returns the same list; SetFolder empties it and makes
 * the next call load again. LoadFolder is all or nothing: one bad file leaves the list empty.
 */
#include "game/ui/SettingsThemeData.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"

namespace {
// These three hold their state in function-local statics, built on first use, so they work even
// when called during static initialisation.
std::string& FolderOverride() {
    static std::string f;
    return f;
}
bool& Loaded() {
    static bool l = false;
    return l;
}
std::vector<SettingsThemeData>& Records() {
    static std::vector<SettingsThemeData> r;
    return r;
}

// The message has no subject, as LoadFolder puts the file's path in front: "themes/a.json has no
// "m_MainColor"".
bool ReadColor(const nlohmann::json& j, const char* field, Color& out, std::string& why) {
    auto it = j.find(field);
    if (it == j.end()) {
        why = std::string("has no \"") + field + "\"";
        return false;
    }
    if (!it->is_string() || !RichText::ParseColor(it->get<std::string>(), out)) {
        why = std::string("\"") + field + "\" is not a colour such as \"#06D6A0\": " + JsonText::Shown(*it);
        return false;
    }
    return true;
}
}  // namespace

std::string SettingsThemeData::Folder() {
    return FolderOverride().empty() ? Assets::Path("ThemeData") : FolderOverride();
}

void SettingsThemeData::SetFolder(const std::string& folder) {
    // The list All returned earlier is the one cleared here, so references to its records do not
    // outlive this call.
    FolderOverride() = folder;
    Loaded() = false;
    Records().clear();
}

bool SettingsThemeData::LoadFolder(const std::string& folder, std::vector<SettingsThemeData>& out, std::string& why) {
    out.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With an error code, a missing folder gives false instead of an exception and ends in the "no
    // theme file" message.
    if (std::filesystem::is_directory(folder, ec))
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (files.empty()) {
        why = "Settings colours: no theme file (*.json) in " + folder + "; the settings stay in their own colours";
        return false;
    }
    // Directory order is unspecified; sorting makes the first record, the one SettingsColor uses,
    // the same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string text, problem;
        nlohmann::json j;
        SettingsThemeData record;
        record.name = path.stem().string();
        bool ok = JsonText::ReadFile(path.string(), text, problem) && JsonText::Parse(text, j, problem);
        if (ok && !j.is_object()) {
            problem = "is not an object";
            ok = false;
        }
        ok = ok && ReadColor(j, "m_MainColor", record.m_MainColor, problem) &&
             ReadColor(j, "m_SecondaryColor", record.m_SecondaryColor, problem);
        if (!ok) {
            why = "Settings colours: " + path.string() + " " + problem + "; the settings stay in their own colours";
            out.clear();
            return false;
        }
        out.push_back(record);
    }
    return true;
}

const std::vector<SettingsThemeData>& SettingsThemeData::All() {
    if (!Loaded()) {
        // Set before loading, so a failed load is neither retried nor logged again.
        Loaded() = true;
        std::string why;
        if (!LoadFolder(Folder(), Records(), why)) Debug::LogError(why);
    }
    return Records();
}
