/*
 * Turns the bonus level JSON into one checked, read-only configuration shared by the whole game.
 * Load reads the file's text and hands it to LoadFromText, which goes through the fields in turn
 * and stops at the first problem with a message naming the place. The values gather in a private
 * object that replaces the current one only after the last check has passed. Current returns null
 * until then, and again after Clear.
 */
#include "game/retention/CurrencyBonusLevelConfig.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/config/JsonText.h"
#include "game/shop/SkinLookReader.h"

using json = nlohmann::json;

namespace {
// Whoever holds a copy of this pointer keeps that configuration alive after Clear or a later load
// drops it here.
std::shared_ptr<const CurrencyBonusLevelConfig> g_Current;

using JsonText::Shown;
}  // namespace

// The range of every number of bonus_levels.json.
const std::vector<ValueRange>& CurrencyBonusLevelConfig::Ranges() {
    static const std::vector<ValueRange> table = {
        {"LevelProgression[]", 1, 100000, true, "a level that is a bonus level"},
        {"NotificationShowLevel", 0, 100, true, "levels ahead the banner announces one"},
    };
    return table;
}

bool CurrencyBonusLevelConfig::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!JsonText::ReadFile(path, "Bonus levels", text, error)) return false;
    return LoadFromText(text, path, error);
}

bool CurrencyBonusLevelConfig::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    // Returns false so that a check can set the message and leave in one statement. An empty place
    // puts the problem straight after the file's path.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Bonus levels \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string at, why;
    if (!JsonText::ParseObject(text, {"LevelProgression", "NotificationShowLevel", "CoinPrefab", "BackgroundMaterial", "ThemeData"},
                               "the bonus levels", root, at, why))
        return fail(at, why);

    auto config = std::make_shared<CurrencyBonusLevelConfig>();
    // root is not const, so [] on an absent key gives null, which the list check then turns down.
    const json& levels = root["LevelProgression"];
    if (!levels.is_array()) return fail("LevelProgression", "must be a list of level numbers, not " + Shown(levels));
    if (levels.size() > 1000)
        return fail("LevelProgression", "must list at most 1000 levels (lists " + std::to_string(levels.size()) + ")");
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string at = "LevelProgression[" + std::to_string(i) + "]";
        std::string problem = ValueRange::Find(Ranges(), "LevelProgression[]")->Problem(levels[i]);
        if (!problem.empty()) return fail(at, problem);
        // get<int>() throws on a value that is not a number, so the range check has to come first.
        int level = levels[i].get<int>();
        // An equal entry is refused too: 5, 12, 12 stops at LevelProgression[2]. The last entry is
        // therefore the highest, which CurrencyBonusLevelManager needs when it uses it as the
        // repeat period.
        if (!config->LevelProgression.empty() && level <= config->LevelProgression.back())
            return fail(at, "must be above the entry before it (" + std::to_string(config->LevelProgression.back()) +
                                "): bonus levels are listed in increasing order");
        config->LevelProgression.push_back(level);
    }
    const json& ahead = root["NotificationShowLevel"];
    std::string aheadProblem = ValueRange::Find(Ranges(), "NotificationShowLevel")->Problem(ahead);
    if (!aheadProblem.empty()) return fail("NotificationShowLevel", aheadProblem);
    config->NotificationShowLevel = ahead.get<int>();

    std::string field, problem;
    // An empty field means the problem lies with CoinPrefab as a whole, otherwise the message
    // names the field inside it.
    if (!SkinLookReader::Read(root["CoinPrefab"], ItemType::Ball, config->CoinPrefab, field, problem))
        return fail(field.empty() ? "CoinPrefab" : "CoinPrefab." + field, problem);

    const json& background = root["BackgroundMaterial"];
    if (!background.is_object()) return fail("BackgroundMaterial", "must be an object with Top and Bottom colours");
    for (const auto& [key, value] : background.items())
        if (key != "Top" && key != "Bottom") return fail("BackgroundMaterial." + key, "is not a field (Top, Bottom)");
    // background is const, and [] on a const object requires the key to exist, so contains() is
    // asked first.
    if (!background.contains("Top") || !SkinLookReader::ReadColour(background["Top"], config->BackgroundMaterial.Top))
        return fail("BackgroundMaterial.Top", "must be a colour \"#RRGGBB\"");
    if (!background.contains("Bottom") ||
        !SkinLookReader::ReadColour(background["Bottom"], config->BackgroundMaterial.Bottom))
        return fail("BackgroundMaterial.Bottom", "must be a colour \"#RRGGBB\"");

    const json& theme = root["ThemeData"];
    if (!theme.is_string() || theme.get<std::string>().empty())
        return fail("ThemeData", "must be the name of a theme, not " + Shown(theme));
    config->ThemeData = theme.get<std::string>();

    // Nothing can fail from here on. A load that stopped earlier has left the previous
    // configuration in place.
    g_Current = std::move(config);
    return true;
}

std::shared_ptr<const CurrencyBonusLevelConfig> CurrencyBonusLevelConfig::Current() { return g_Current; }
void CurrencyBonusLevelConfig::Clear() { g_Current.reset(); }
