/*
 * Turns the leaderboard's JSON text into one LeaderboardConfig and holds it for the whole process.
 * A load goes through the sections in a fixed order and stops at the first problem, which becomes
 * the single error line. Numbers pass Check against the Ranges() table before they are converted.
 * The values are gathered in a fresh object that replaces g_Current after the last check, so a
 * failed load leaves the earlier data in place. Shared() starts a load on demand, while Current()
 * hands out whatever is there.
 */
#include "game/leaderboard/LeaderboardConfig.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/FlagSet.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"
#include "game/shop/SkinLookReader.h"

using json = nlohmann::json;
using JsonText::Shown;

namespace {
// Replaced as a whole pointer and never edited in place: a caller still holding an earlier config
// keeps that one alive and unchanged.
std::shared_ptr<const LeaderboardConfig> g_Current;
// Set before the first attempt of Shared(), so a broken file is read and logged once instead of at
// every call.
bool g_SharedTried = false;

}  // namespace

// The range of every number of leaderboard.json.
const std::vector<ValueRange>& LeaderboardConfig::Ranges() {
    // The names are lookup keys for Check and must match its callers letter for letter; "[]"
    // stands for any element of a list. The entries marked true are the ones read with get<int>,
    // and their upper limits fit an int.
    static const std::vector<ValueRange> table = {
        {"CumulatedScoreToBeOne", 1, 1000000000, true, "cumulated score at which the curve reaches rank 1"},
        {"FirstLowestRank", 1, 10000000, true, "carried with the progression"},
        {"Curve[].score", 0, 1000000000, false, "a cumulated score, increasing along the curve"},
        {"Curve[].rank", 1, 10000000, false, "a rank, never rising along the curve"},
        {"RankToCelebrate[]", 1, 10000000, true, "a milestone rank"},
        {"SlotOffset", 40, 400, false, "canvas units between two rows"},
        {"InTheTop.BestScore", 1, 100000000, false, "a level score that fills the gauge; above 0"},
        {"InTheTop.SeuilScore", 0, 100000000, false, "balls beyond the third star before the gauge shows"},
        {"InTheTop.RotationMinMax[]", -360, 360, false, "needle angle in degrees at the gauge's ends"},
    };
    return table;
}

namespace {
// Returns an empty string when the value is fine, else the text for the error line. The field must
// be a name listed in Ranges(), because the result of Find is used without a test.
std::string Check(const char* field, const json& v) {
    return ValueRange::Find(LeaderboardConfig::Ranges(), field)->Problem(v);
}

// Fills `out` while it checks, so after a false return `out` may be half written and must be
// dropped. `where` and `what` then hold the two parts of the error; on success `where` still names
// the last curve point and means nothing.
bool ReadProgression(const json& j, const std::string& at, LeaderboardProgressionData& out, std::string& where,
                     std::string& what) {
    where = at;
    if (!j.is_object()) {
        what = "must be an object with CumulatedScoreToBeOne, FirstLowestRank and Curve, not " + Shown(j);
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (key != "CumulatedScoreToBeOne" && key != "FirstLowestRank" && key != "Curve") {
            where = at + "." + key;
            what = "is not a field (CumulatedScoreToBeOne, FirstLowestRank, Curve)";
            return false;
        }
    // Has to come before the lookups below: operator[] on a const json object is undefined for a
    // key that is not there.
    for (const char* key : {"CumulatedScoreToBeOne", "FirstLowestRank", "Curve"})
        if (!j.contains(key)) {
            where = at + "." + key;
            what = "is missing";
            return false;
        }
    for (const char* key : {"CumulatedScoreToBeOne", "FirstLowestRank"}) {
        std::string problem = Check(key, j[key]);
        if (!problem.empty()) {
            where = at + "." + key;
            what = problem;
            return false;
        }
    }
    out.m_CumulatedScoreToBeOne = j["CumulatedScoreToBeOne"].get<int>();
    out.m_FirstLowestRank = j["FirstLowestRank"].get<int>();
    const json& curve = j["Curve"];
    // Two points are the least that can work, since the curve starts at score 0 and ends at
    // CumulatedScoreToBeOne, which is 1 or more. The minimum also guarantees that back() after the
    // loop has a point to return.
    if (!curve.is_array() || curve.size() < 2 || curve.size() > 1000) {
        where = at + ".Curve";
        what = "must be a list of 2 to 1000 points [score, rank], not " + Shown(curve);
        return false;
    }
    out.m_ProgressionCurve.clear();
    // `where` is set at the top of each turn, so each failure inside the loop names its point, and
    // the end check after the loop names the last one.
    for (size_t i = 0; i < curve.size(); ++i) {
        where = at + ".Curve[" + std::to_string(i) + "]";
        const json& p = curve[i];
        if (!p.is_array() || p.size() != 2) {
            what = "must be a point [score, rank], not " + Shown(p);
            return false;
        }
        std::string problem = Check("Curve[].score", p[0]);
        if (problem.empty()) problem = Check("Curve[].rank", p[1]);
        if (!problem.empty()) {
            what = problem;
            return false;
        }
        LeaderboardProgressionData::Key key{p[0].get<double>(), p[1].get<double>()};
        if (i == 0 && key.score != 0.0) {
            what = "must start at score 0 (starts at " + Shown(p[0]) + ")";
            return false;
        }
        // Scores must rise strictly, while ranks may stay level. After [0, 200000], the point
        // [2000, 199000] passes and so does [2000, 200000], but [0, 199000] fails on its score and
        // [2000, 200001] on its rank.
        if (i > 0) {
            const auto& before = out.m_ProgressionCurve.back();
            if (key.score <= before.score) {
                what = "must have a score above the point before it: the curve runs on increasing scores";
                return false;
            }
            if (key.rank > before.rank) {
                what = "must have a rank at or below the point before it: a higher score never loses ranks";
                return false;
            }
        }
        out.m_ProgressionCurve.push_back(key);
    }
    const auto& last = out.m_ProgressionCurve.back();
    // Comparing doubles with != is exact here: the whole numbers allowed by the ranges, up to
    // 1000000000, have an exact double value.
    if (last.score != static_cast<double>(out.m_CumulatedScoreToBeOne) || last.rank != 1.0) {
        what = "must end at [CumulatedScoreToBeOne, 1] = [" + std::to_string(out.m_CumulatedScoreToBeOne) +
               ", 1]: the curve reaches rank 1 at that score";
        return false;
    }
    return true;
}

// Tries each curve from Linear to InOutBounce in enum order and compares its name exactly,
// including case. A curve added to the enum outside these two ends would not be found. `out` is
// left alone when nothing matches.
bool ReadEase(const std::string& name, Ease& out) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
        if (name == EaseName(static_cast<Ease>(e))) {
            out = static_cast<Ease>(e);
            return true;
        }
    return false;
}
}  // namespace

bool LeaderboardConfig::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!JsonText::ReadFile(path, "Leaderboard", text, error)) return false;
    return LoadFromText(text, path, error);
}

bool LeaderboardConfig::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    // Always returns false, so a check can set the error and leave in one statement. An empty
    // `where` gives a line with the file and the problem alone.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Leaderboard \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string at, why;
    if (!JsonText::ParseObject(text,
                               {"ProgressionData", "ProgressionDataBalancing2", "RankToCelebrate", "Colors", "Pseudos", "Flags",
                                "BotsAnimationEasing", "SlotOffset", "InTheTop"},
                               "the leaderboard", root, at, why))
        return fail(at, why);

    auto config = std::make_shared<LeaderboardConfig>();
    std::string where, what;
    // root is not const, so looking up an absent key yields null instead of undefined behaviour,
    // and null then fails the section's type check.
    if (!ReadProgression(root["ProgressionData"], "ProgressionData", config->ProgressionData, where, what))
        return fail(where, what);
    if (!ReadProgression(root["ProgressionDataBalancing2"], "ProgressionDataBalancing2",
                         config->ProgressionDataBalancing2, where, what))
        return fail(where, what);

    const json& milestones = root["RankToCelebrate"];
    if (!milestones.is_array() || milestones.empty() || milestones.size() > 1000)
        return fail("RankToCelebrate", "must be a list of 1 to 1000 ranks, not " + Shown(milestones));
    for (size_t i = 0; i < milestones.size(); ++i) {
        std::string problem = Check("RankToCelebrate[]", milestones[i]);
        if (!problem.empty()) return fail("RankToCelebrate[" + std::to_string(i) + "]", problem);
        config->RankToCelebrate.push_back(milestones[i].get<int>());
    }
    // Celebrated in list order, each only below the last: largest first.
    std::sort(config->RankToCelebrate.begin(), config->RankToCelebrate.end(), std::greater<int>());
    // unique drops only neighbouring equals, so it depends on the sort just above: 500, 1, 500
    // becomes 500, 500, 1 and then 500, 1.
    config->RankToCelebrate.erase(std::unique(config->RankToCelebrate.begin(), config->RankToCelebrate.end()),
                                  config->RankToCelebrate.end());

    const json& colors = root["Colors"];
    if (!colors.is_array() || colors.empty() || colors.size() > 100)
        return fail("Colors", "must be a list of 1 to 100 colours \"#RRGGBB\", not " + Shown(colors));
    for (size_t i = 0; i < colors.size(); ++i) {
        Color c;
        if (!SkinLookReader::ReadColour(colors[i], c))
            return fail("Colors[" + std::to_string(i) + "]", "must be a colour \"#RRGGBB\", not " + Shown(colors[i]));
        config->Colors.push_back(c);
    }

    const json& pseudos = root["Pseudos"];
    if (!pseudos.is_array() || pseudos.size() > 100000)
        return fail("Pseudos", "must be a list of names, not " + Shown(pseudos));
    std::set<std::string> seen;
    bool anyLong = false;
    for (size_t i = 0; i < pseudos.size(); ++i) {
        const std::string at = "Pseudos[" + std::to_string(i) + "]";
        // The type test comes first because get<std::string>() throws on any other type. The
        // length is counted in bytes of UTF-8, where an accented letter such as é takes two.
        if (!pseudos[i].is_string() || pseudos[i].get<std::string>().empty() || pseudos[i].get<std::string>().size() > 24)
            return fail(at, "must be a name of 1 to 24 bytes, not " + Shown(pseudos[i]));
        const std::string& name = pseudos[i].get_ref<const std::string&>();
        // insert reports false when the name is already in the set. The comparison is exact, so
        // two names that differ only in case both pass.
        if (!seen.insert(name).second) return fail(at, "repeats the name " + Shown(pseudos[i]));
        anyLong = anyLong || name.size() > 1;
        config->Pseudos.push_back(name);
    }
    // The bots draw names longer than one character when the pool is short.
    if (config->Pseudos.size() < 20 || !anyLong)
        return fail("Pseudos", "must hold at least 20 names, some longer than one character (holds " +
                                   std::to_string(config->Pseudos.size()) + ")");

    const json& flags = root["Flags"];
    if (!flags.is_array() || flags.empty())
        return fail("Flags", "must be a list of flag codes, not " + Shown(flags));
    const auto& codes = FlagSet::Codes();
    for (size_t i = 0; i < flags.size(); ++i) {
        // The same order matters here: a flag that is not a string must be refused before it is
        // read as one.
        const bool known = flags[i].is_string() &&
                           std::find(codes.begin(), codes.end(), flags[i].get<std::string>()) != codes.end();
        if (!known) {
            std::string list;
            for (const auto& c : codes) list += (list.empty() ? "" : " ") + c;
            return fail("Flags[" + std::to_string(i) + "]", "must be a flag code of the icon set (" + list + "), not " +
                                                                Shown(flags[i]));
        }
        // The config keeps the sprite name and not the code, so users of Flags need no further
        // lookup in FlagSet.
        config->Flags.push_back(FlagSet::SpriteName(flags[i].get<std::string>()));
    }

    const json& easing = root["BotsAnimationEasing"];
    // The curve is written straight into the new config, which is discarded if the name is
    // unknown.
    if (!easing.is_string() || !ReadEase(easing.get<std::string>(), config->BotsAnimationEasing))
        return fail("BotsAnimationEasing", "must name a tween curve (Linear, OutSine, InOutCubic, ...), not " + Shown(easing));

    std::string problem = Check("SlotOffset", root["SlotOffset"]);
    if (!problem.empty()) return fail("SlotOffset", problem);
    config->SlotOffset = root["SlotOffset"].get<float>();

    const json& top = root["InTheTop"];
    if (!top.is_object()) return fail("InTheTop", "must be an object with BestScore, SeuilScore and RotationMinMax");
    for (const auto& [key, value] : top.items())
        if (key != "BestScore" && key != "SeuilScore" && key != "RotationMinMax")
            return fail("InTheTop." + key, "is not a field (BestScore, SeuilScore, RotationMinMax)");
    // `top` is a const reference, so the three keys must be known to exist before they are read
    // below.
    for (const char* key : {"BestScore", "SeuilScore", "RotationMinMax"})
        if (!top.contains(key)) return fail(std::string("InTheTop.") + key, "is missing");
    for (const char* key : {"BestScore", "SeuilScore"}) {
        // The joined name, such as "InTheTop.BestScore", serves both as the key in the range table
        // and as the field in the error line.
        std::string p = Check((std::string("InTheTop.") + key).c_str(), top[key]);
        if (!p.empty()) return fail(std::string("InTheTop.") + key, p);
    }
    config->BestScore = top["BestScore"].get<float>();
    config->SeuilScore = top["SeuilScore"].get<float>();
    const json& rotation = top["RotationMinMax"];
    if (!rotation.is_array() || rotation.size() != 2)
        return fail("InTheTop.RotationMinMax", "must be two angles [at the minimum, at the maximum], not " + Shown(rotation));
    // Each angle is checked alone and no order is required between the two: [75, -75] is valid and
    // runs from the larger to the smaller.
    for (size_t i = 0; i < 2; ++i) {
        std::string p = Check("InTheTop.RotationMinMax[]", rotation[i]);
        if (!p.empty()) return fail("InTheTop.RotationMinMax[" + std::to_string(i) + "]", p);
    }
    config->RotationMinMax = {rotation[0].get<float>(), rotation[1].get<float>()};

    // The single place where a config becomes current. Any new check belongs above this line, or a
    // rejected file would already be in use.
    g_Current = std::move(config);
    return true;
}

std::shared_ptr<const LeaderboardConfig> LeaderboardConfig::Shared() {
    // A config already loaded through Load or LoadFromText is returned as it is, without reading
    // the shipped file. After a failed attempt the result stays null until another load succeeds
    // or Clear() is called.
    if (!g_Current && !g_SharedTried) {
        g_SharedTried = true;
        std::string error;
        if (!Load(Assets::Path("leaderboard.json"), error)) Debug::LogError(error);
    }
    return g_Current;
}

std::shared_ptr<const LeaderboardConfig> LeaderboardConfig::Current() { return g_Current; }

// Resets the flag along with the data, so the next Shared() reads the file again.
void LeaderboardConfig::Clear() {
    g_Current.reset();
    g_SharedTried = false;
}
