/*
 * Reads levels.json into one LevelCatalogue and refuses the whole file at the first problem, so a
 * caller gets either a fully checked catalogue or an error. Load fetches the text and hands it to
 * Parse, which takes the config sections first, then the two record lists, then the four single
 * records that may name a list entry. Each number is judged against its row in Ranges, and
 * CheckRecord then weighs the fields of a record against each other. Parsing failures travel as
 * exceptions that carry file, record and field. Shared and its companions all reach one
 * process-wide cache.
 */
#include "game/level/LevelCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"
#include "game/config/SharedAsset.h"
#include "game/config/ValueRange.h"

using nlohmann::json;

// The range of every number of levels.json: what a designer could mean, so a
// slip of the keyboard (a step count of 1e6, a width of 1e39) is refused
// before it reaches the level builder or the physics.
const std::vector<ValueRange>& LevelCatalogue::Ranges() {
    // Rows are found by field name alone, whatever section the field stands in, so both
    // m_LargeurBucket fields share one row. A name ending in "[]" is the row for the entries of a
    // list. The boolean is true on the rows of fields read as int.
    static const std::vector<ValueRange> table = {
        // LevelGlobalInfoConfig, LevelManager
        {"m_LargeurBucket", 1, 10, false, "the cup width; the slides start at its rim"},
        {"m_HauteurBucket", 1, 10, false, "the cup height"},
        {"m_RadiusBall", 0.1, 1.5, false, "a ball must fit a cup and a gate many times over"},
        {"m_NbrFirstBalls", 1, 500, true, "the balls of the first cup"},
        {"m_widthPatternWall", 0, 5, false, "taken off an obstacle's width for its collider"},
        // LevelTemplates, LevelCamera
        {"WallThickness", 0.1, 5, false, "side walls"},
        {"GlissiereThickness", 0.1, 5, false, "funnel slides"},
        {"WidthMargin", 1, 20, false, "world units in view beyond each wall"},
        {"MinHalfHeight", 1, 200, false, "least half height in view"},
        // Level records
        {"LevelIndex", 0, 100000, true, "the first level a record serves"},
        {"Width", 1, 40, false, "the field's width; also above the cup width + 0.2"},
        {"HeightByStep", 5.01, 60, false, "one step's height, above 5"},
        {"HeightTopGap", 0, 60, false, "room above the first step"},
        {"HeightBottomGap", 0, 60, false, "room below the last step"},
        {"MultiplicatorList[]", 1, 100, true, "a gate's \"X\" number"},
        {"MysteryMultiplicatorList[]", 1, 100, true, "a mystery gate's \"X\" number"},
        {"SubstractorList[]", 1, 100, true, "a gate's \"-\" number"},
        {"MysterySubstractorList[]", 1, 100, true, "a mystery gate's \"-\" number"},
        {"BreakableWallList[]", 1, 1000, true, "hits a breakable wall takes"},
        {"Ratio*", 0, 1, false, "odds, every Ratio field"},
        {"NbrMaxObstacleByLine", 0, 10, true, "obstacles on one line"},
        {"NbrMaxSubByStep", 0, 10, true, "subtractor gates on one step"},
        {"NbrMaxMysteryByStep", 0, 10, true, "mystery gates on one step"},
        {"NbrStep", 1, 50, true, "Min and Max: the steps of a level"},
        {"NbrLine", 1, 10, true, "Min and Max: the obstacle lines of a step"},
        {"NbrColumn", 1, 8, true, "Min and Max: the obstacle columns of a line"},
        {"NbrStep.SavedValue", 0, 50, true, "carried with the record"},
        {"NbrLine.SavedValue", 0, 10, true, "carried with the record"},
        {"NbrColumn.SavedValue", 0, 8, true, "carried with the record"},
    };
    return table;
}

namespace {

// The row of a field; every Ratio field shares one row.
const ValueRange& RangeOf(const std::string& field) {
    const auto& table = LevelCatalogue::Ranges();
    // rfind with position 0 only tests whether the name starts with "Ratio", so a new odds field
    // needs no row of its own.
    const ValueRange* r = ValueRange::Find(table, field.rfind("Ratio", 0) == 0 ? "Ratio*" : field);
    // A missing row is a mistake in the program and not in the file, hence logic_error where Fail
    // throws runtime_error.
    if (!r) throw std::logic_error("levels.json: " + field + " has no documented range");
    return *r;
}

std::string Show(float v) {
    // Stream formatting drops trailing zeros: 0.2 shows as "0.2", where std::to_string would give
    // "0.200000".
    std::ostringstream os;
    os << v;
    return os.str();
}

// Reads the fields of one file and turns the first problem into one message
// "<file>: <record>: <field>: <problem>".
struct Reader {
    std::string file;

    // Because this never returns, the readers below can use a value straight after their check
    // without an else branch. An empty field is left out together with its colon, for problems
    // that concern the record as a whole.
    [[noreturn]] void Fail(const std::string& record, const std::string& field, const std::string& problem) const {
        std::string msg = file + ": " + record;
        if (!field.empty()) msg += ": " + field;
        msg += ": " + problem;
        throw std::runtime_error(msg);
    }
    const json& Field(const json& obj, const std::string& record, const char* field) const {
        auto it = obj.find(field);
        if (it == obj.end()) Fail(record, field, "missing");
        // The reference points into the parsed document, so it holds only while the root object in
        // Parse is alive and unchanged.
        return *it;
    }
    const json& Object(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_object()) Fail(record, field, "must be an object");
        return v;
    }
    const json& Array(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_array()) Fail(record, field, "must be a list");
        return v;
    }
    int Int(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        // The row judges the raw JSON value before the conversion, because get<int> by itself
        // would cut 2.5 down to 2 without a word.
        std::string problem = RangeOf(field).Problem(v);
        if (!problem.empty()) Fail(record, field, problem);
        return v.get<int>();
    }
    float Float(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        std::string problem = RangeOf(field).Problem(v);
        if (!problem.empty()) Fail(record, field, problem);
        return v.get<float>();
    }
    bool Bool(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_boolean()) Fail(record, field, "must be true or false (is " + JsonText::Shown(v) + ")");
        return v.get<bool>();
    }
    std::string String(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_string()) Fail(record, field, "must be a text (is " + JsonText::Shown(v) + ")");
        return v.get<std::string>();
    }
    std::vector<int> IntList(const json& obj, const std::string& record, const char* field) const {
        const json& v = Array(obj, record, field);
        // An empty list passes here; whether it is allowed depends on the odds that draw from it,
        // which CheckRecord decides once the whole record is read.
        if (v.size() > 100) Fail(record, field, "must list at most 100 entries (lists " + std::to_string(v.size()) + ")");
        // The lookup adds "[]" to reach the row for entries, so "BreakableWallList" is judged by
        // "BreakableWallList[]", 1 to 1000.
        const ValueRange& range = RangeOf(std::string(field) + "[]");
        std::vector<int> out;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string problem = range.Problem(v[i]);
            // The message gives the zero-based position, so a bad third entry is reported as
            // "BreakableWallList[2]".
            if (!problem.empty()) Fail(record, std::string(field) + "[" + std::to_string(i) + "]", problem);
            out.push_back(v[i].get<int>());
        }
        return out;
    }
    // A misspelt field would otherwise be silently ignored.
    void OnlyKnown(const json& obj, const std::string& record, const std::vector<std::string>& known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) Fail(record, it.key(), "unknown field");
    }
};

// Must stay in step with ReadRecord. A field read there but not listed here could never be
// satisfied: it is refused as unknown when present and as missing when absent.
const std::vector<std::string> kRecordFields = {
    "name", "LevelIndex", "Width", "HeightByStep", "HeightTopGap", "HeightBottomGap",
    "MultiplicatorList", "MysteryMultiplicatorList", "SubstractorList", "MysterySubstractorList", "BreakableWallList",
    "RatioVerticalWall", "RatioBifurcation", "RatioBreakableWall", "RatioVariousBifurcation", "RatioPatchinko",
    "RatioObstacle", "RatioSubstractor", "RatioBumper", "RatioTeleporter", "RatioOscillate", "RatioMystery",
    "NbrMaxObstacleByLine", "NbrMaxSubByStep", "NbrMaxMysteryByStep", "DontPutBumperOnFirstStep",
    "NbrStep", "NbrLine", "NbrColumn"};

// This one list serves three uses: the keys Parse accepts in LevelPrefabConfig, the keys it
// requires there, and the order in which UnregisteredTemplate looks for a gap.
const std::vector<std::string> kPrefabFields = {
    "m_substractorPrefab", "m_multiplicatorPrefab", "m_multiplicatorOscillatePrefab", "m_substractorOscillatePrefab",
    "m_bumperPrefab", "m_TeleporterObject", "m_BucketObject", "m_FinalBucketObject", "m_PachinkoEnding",
    "m_LevelStepObject", "m_BreakableWallObject", "m_PatchinkoPole", "m_SpinningBlades", "m_BallShrinkerPrefab",
    "m_DestroyLostBall", "m_Fond", "m_Wall", "m_Glisiere", "m_PatternWall", "m_multiplicatorMovablePrefab",
    "m_pitStopObject"};

IntRange ReadRange(const Reader& r, const json& j, const std::string& rec, const char* field) {
    const json& o = r.Object(j, rec, field);
    std::string f(field);
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != "Min" && it.key() != "Max" && it.key() != "SavedValue") r.Fail(rec, f + "." + it.key(), "unknown field");
    // Min and Max are required, while SavedValue falls back to 0 when absent. Whether Min lies
    // below Max is left to CheckRecord.
    auto read = [&](const char* key, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) r.Fail(rec, f + "." + key, "missing");
            return 0;
        }
        // Min and Max share the row of the field itself, and SavedValue has its own. For NbrStep
        // that means 1 to 50 for the two bounds but 0 to 50 for the saved value, so the fallback
        // of 0 is also a legal written value.
        std::string problem = RangeOf(std::string(key) == "SavedValue" ? f + ".SavedValue" : f).Problem(*it);
        if (!problem.empty()) r.Fail(rec, f + "." + key, problem);
        return it->get<int>();
    };
    IntRange range;
    range.Min = read("Min", true);
    range.Max = read("Max", true);
    range.SavedValue = read("SavedValue", false);
    return range;
}

// Checks of one record that do not depend on where it stands in the file.
void CheckRecord(const Reader& r, const LevelData& d, const std::string& rec, float cupWidth) {
    // A row judges one number at a time, so Min 4 with Max 3 passes both lookups and is caught
    // only here.
    auto range = [&](const IntRange& v, const char* field) {
        if (v.Min > v.Max)
            r.Fail(rec, field, "Min " + std::to_string(v.Min) + " is above Max " + std::to_string(v.Max));
        if (v.Min < 1) r.Fail(rec, field, "Min must be at least 1 (is " + std::to_string(v.Min) + ")");
    };
    range(d.NbrStep, "NbrStep");
    range(d.NbrLine, "NbrLine");
    range(d.NbrColumn, "NbrColumn");

    // The slides run from the cup's rim to the walls, so the field must be
    // wider than a cup; the band keeps 2 units free below and 3 above.
    if (!(d.Width > cupWidth + 0.2f))
        r.Fail(rec, "Width", "must be above the cup width + 0.2 (" + Show(cupWidth + 0.2f) + "), is " + Show(d.Width));
    // With 5 units kept free, a height of exactly 5 would leave the band no room, so the bound is
    // strict; a height of 6 leaves 1 unit. The negated form also refuses NaN.
    if (!(d.HeightByStep > 5.f)) r.Fail(rec, "HeightByStep", "must be above 5 (is " + Show(d.HeightByStep) + ")");
    if (d.HeightTopGap < 0.f) r.Fail(rec, "HeightTopGap", "must not be below 0 (is " + Show(d.HeightTopGap) + ")");
    if (d.HeightBottomGap < 0.f)
        r.Fail(rec, "HeightBottomGap", "must not be below 0 (is " + Show(d.HeightBottomGap) + ")");
    if (d.LevelIndex < 0) r.Fail(rec, "LevelIndex", "must not be below 0 (is " + std::to_string(d.LevelIndex) + ")");
    if (d.NbrMaxObstacleByLine < 0) r.Fail(rec, "NbrMaxObstacleByLine", "must not be below 0");
    if (d.NbrMaxSubByStep < 0) r.Fail(rec, "NbrMaxSubByStep", "must not be below 0");
    if (d.NbrMaxMysteryByStep < 0) r.Fail(rec, "NbrMaxMysteryByStep", "must not be below 0");

    // Each value is paired with its field name so the loop can name the culprit. A new odds field
    // must be added here as well as to kRecordFields and ReadRecord.
    const std::pair<const char*, float> odds[] = {
        {"RatioVerticalWall", d.RatioVerticalWall}, {"RatioBifurcation", d.RatioBifurcation},
        {"RatioBreakableWall", d.RatioBreakableWall}, {"RatioVariousBifurcation", d.RatioVariousBifurcation},
        {"RatioPatchinko", d.RatioPatchinko}, {"RatioObstacle", d.RatioObstacle},
        {"RatioSubstractor", d.RatioSubstractor}, {"RatioBumper", d.RatioBumper},
        {"RatioTeleporter", d.RatioTeleporter}, {"RatioOscillate", d.RatioOscillate},
        {"RatioMystery", d.RatioMystery}};
    for (auto& [field, v] : odds)
        if (!(v >= 0.f && v <= 1.f)) r.Fail(rec, field, "must be between 0 and 1 (is " + Show(v) + ")");

    // A gate draws its number from a list: an empty list that some odds can
    // still reach would leave the gate with no number.
    auto needs = [&](const std::vector<int>& list, const char* listName, const char* ratioName, float ratio) {
        // Odds of 0 make the list unreachable, and only then may it be empty.
        if (ratio > 0.f && list.empty())
            r.Fail(rec, listName, std::string("empty, but ") + ratioName + " " + Show(ratio) + " draws from it");
    };
    // Two odds lead to this list, so each is tested by itself. With an empty list, RatioObstacle 0
    // and RatioOscillate 0.2, the first call passes and the second fails, naming RatioOscillate.
    needs(d.MultiplicatorList, "MultiplicatorList", "RatioObstacle", d.RatioObstacle);
    needs(d.MultiplicatorList, "MultiplicatorList", "RatioOscillate", d.RatioOscillate);
    needs(d.SubstractorList, "SubstractorList", "RatioSubstractor", d.RatioSubstractor);
    needs(d.MysteryMultiplicatorList, "MysteryMultiplicatorList", "RatioMystery", d.RatioMystery);
    // A hidden subtractor needs both odds above 0. With RatioSubstractor 0 and RatioMystery 0.3
    // this list may be empty, while MysteryMultiplicatorList may not.
    if (d.RatioSubstractor > 0.f)
        needs(d.MysterySubstractorList, "MysterySubstractorList", "RatioMystery", d.RatioMystery);
    needs(d.BreakableWallList, "BreakableWallList", "RatioBreakableWall", d.RatioBreakableWall);
}

LevelData ReadRecord(const Reader& r, const json& j, const std::string& where, float cupWidth) {
    if (!j.is_object()) r.Fail(where, "", "must be an object");
    LevelData d;
    // The name is read first, under the bare position, so that later messages can carry both, as
    // in m_specialLevel[2] "Name".
    d.name = r.String(j, where, "name");
    if (d.name.empty()) r.Fail(where, "name", "must not be empty");
    std::string rec = where + " \"" + d.name + "\"";
    // Running this before the other reads means a misspelt "Widht" is reported under its own
    // spelling, and not as a missing "Width".
    r.OnlyKnown(j, rec, kRecordFields);
    d.LevelIndex = r.Int(j, rec, "LevelIndex");
    d.Width = r.Float(j, rec, "Width");
    d.HeightByStep = r.Float(j, rec, "HeightByStep");
    d.HeightTopGap = r.Float(j, rec, "HeightTopGap");
    d.HeightBottomGap = r.Float(j, rec, "HeightBottomGap");
    d.MultiplicatorList = r.IntList(j, rec, "MultiplicatorList");
    d.MysteryMultiplicatorList = r.IntList(j, rec, "MysteryMultiplicatorList");
    d.SubstractorList = r.IntList(j, rec, "SubstractorList");
    d.MysterySubstractorList = r.IntList(j, rec, "MysterySubstractorList");
    d.BreakableWallList = r.IntList(j, rec, "BreakableWallList");
    d.RatioVerticalWall = r.Float(j, rec, "RatioVerticalWall");
    d.RatioBifurcation = r.Float(j, rec, "RatioBifurcation");
    d.RatioBreakableWall = r.Float(j, rec, "RatioBreakableWall");
    d.RatioVariousBifurcation = r.Float(j, rec, "RatioVariousBifurcation");
    d.RatioPatchinko = r.Float(j, rec, "RatioPatchinko");
    d.RatioObstacle = r.Float(j, rec, "RatioObstacle");
    d.RatioSubstractor = r.Float(j, rec, "RatioSubstractor");
    d.RatioBumper = r.Float(j, rec, "RatioBumper");
    d.RatioTeleporter = r.Float(j, rec, "RatioTeleporter");
    d.RatioOscillate = r.Float(j, rec, "RatioOscillate");
    d.RatioMystery = r.Float(j, rec, "RatioMystery");
    d.NbrMaxObstacleByLine = r.Int(j, rec, "NbrMaxObstacleByLine");
    d.NbrMaxSubByStep = r.Int(j, rec, "NbrMaxSubByStep");
    d.NbrMaxMysteryByStep = r.Int(j, rec, "NbrMaxMysteryByStep");
    d.DontPutBumperOnFirstStep = r.Bool(j, rec, "DontPutBumperOnFirstStep");
    d.NbrStep = ReadRange(r, j, rec, "NbrStep");
    d.NbrLine = ReadRange(r, j, rec, "NbrLine");
    d.NbrColumn = ReadRange(r, j, rec, "NbrColumn");
    // Has to come last, since it compares fields that must all be filled in by now.
    CheckRecord(r, d, rec, cupWidth);
    return d;
}


}  // namespace

// Either returns a complete catalogue or throws; a half-filled one is freed by its unique_ptr on
// the way out. The order of the sections matters: the cup width must be known before any record is
// checked, and the lists must be full before a single record can be looked up by name.
std::unique_ptr<LevelCatalogue> LevelCatalogue::Parse(const std::string& text, const std::string& fileLabel) {
    Reader r{fileLabel};
    json root;
    std::string why;
    // A syntax error has no record or field to point at, so it is thrown directly with just the
    // file label and the parser's reason.
    if (!JsonText::Parse(text, root, why)) throw std::runtime_error(fileLabel + ": " + why);
    if (!root.is_object()) throw std::runtime_error(fileLabel + ": the file must hold one JSON object");
    r.OnlyKnown(root, "file",
                {"LevelGlobalInfoConfig", "LevelManager", "LevelTemplates", "LevelCamera", "LevelPrefabConfig", "m_allPlayableLevel",
                 "m_specialLevel", "m_specialLevel2", "m_bonusLevelData", "m_biggerLevelData", "m_levelData"});
    auto cat = std::make_unique<LevelCatalogue>();

    {
        const char* rec = "LevelGlobalInfoConfig";
        const json& g = r.Object(root, "file", rec);
        r.OnlyKnown(g, rec, {"m_LargeurBucket", "m_HauteurBucket", "m_RadiusBall", "m_NbrFirstBalls"});
        auto& c = cat->m_LevelGlobalInfoConfig;
        c.m_LargeurBucket = r.Float(g, rec, "m_LargeurBucket");
        c.m_HauteurBucket = r.Float(g, rec, "m_HauteurBucket");
        c.m_RadiusBall = r.Float(g, rec, "m_RadiusBall");
        c.m_NbrFirstBalls = r.Int(g, rec, "m_NbrFirstBalls");
        if (!(c.m_LargeurBucket > 0.f)) r.Fail(rec, "m_LargeurBucket", "must be above 0");
        if (!(c.m_HauteurBucket > 0.f)) r.Fail(rec, "m_HauteurBucket", "must be above 0");
        if (!(c.m_RadiusBall > 0.f)) r.Fail(rec, "m_RadiusBall", "must be above 0");
        // Without a first ball cup 0 never fills and the first step never begins.
        if (c.m_NbrFirstBalls < 1) r.Fail(rec, "m_NbrFirstBalls", "must be at least 1");
    }
    {
        const char* rec = "LevelManager";
        const json& m = r.Object(root, "file", rec);
        r.OnlyKnown(m, rec, {"m_LargeurBucket", "m_widthPatternWall"});
        // This cup width is stored apart from the one in LevelGlobalInfoConfig; the Width of each
        // record is checked against that other one.
        cat->m_LargeurBucket = r.Float(m, rec, "m_LargeurBucket");
        cat->m_widthPatternWall = r.Float(m, rec, "m_widthPatternWall");
        if (!(cat->m_LargeurBucket > 0.f)) r.Fail(rec, "m_LargeurBucket", "must be above 0");
        if (cat->m_widthPatternWall < 0.f) r.Fail(rec, "m_widthPatternWall", "must not be below 0");
    }
    {
        const char* rec = "LevelTemplates";
        const json& t = r.Object(root, "file", rec);
        r.OnlyKnown(t, rec, {"WallThickness", "GlissiereThickness", "WallColor", "FondColor"});
        auto& s = cat->m_Templates;
        auto positive = [&](const char* field) {
            float v = r.Float(t, rec, field);
            if (!(v > 0.f)) r.Fail(rec, field, "must be above 0 (is " + Show(v) + ")");
            return v;
        };
        auto colour = [&](const char* field) {
            std::string v = r.String(t, rec, field);
            // The shape is checked in full because std::stoul is lenient: it skips leading spaces,
            // takes a sign, and stops at the first bad character, so "12zz56" would quietly become
            // 0x12. The search starts at 1 to step over the '#'.
            bool ok = v.size() == 7 && v[0] == '#' &&
                      v.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) r.Fail(rec, field, "must be a colour \"#RRGGBB\" (is \"" + v + "\")");
            // Base 16 puts red in the highest of the three bytes: "#FF8000" becomes 0xFF8000, with
            // the top byte of the 32 bits left 0.
            return static_cast<uint32_t>(std::stoul(v.substr(1), nullptr, 16));
        };
        s.WallThickness = positive("WallThickness");
        s.GlissiereThickness = positive("GlissiereThickness");
        s.WallColor = colour("WallColor");
        s.FondColor = colour("FondColor");
    }
    {
        const char* rec = "LevelCamera";
        const json& c = r.Object(root, "file", rec);
        r.OnlyKnown(c, rec, {"WidthMargin", "MinHalfHeight"});
        cat->m_Camera.WidthMargin = r.Float(c, rec, "WidthMargin");
        cat->m_Camera.MinHalfHeight = r.Float(c, rec, "MinHalfHeight");
        // The level must be seen whole, walls included.
        if (cat->m_Camera.WidthMargin < 1.f)
            r.Fail(rec, "WidthMargin", "must be at least 1 (is " + Show(cat->m_Camera.WidthMargin) + ")");
        if (!(cat->m_Camera.MinHalfHeight > 0.f)) r.Fail(rec, "MinHalfHeight", "must be above 0");
    }
    {
        const char* rec = "LevelPrefabConfig";
        const json& p = r.Object(root, "file", rec);
        r.OnlyKnown(p, rec, kPrefabFields);
        // With OnlyKnown above, this loop makes the section hold exactly the listed fields. Only
        // the names are stored; whether a template exists under each is asked later by
        // UnregisteredTemplate, so a file can be parsed before any template is registered.
        for (const std::string& f : kPrefabFields) {
            std::string name = r.String(p, rec, f.c_str());
            if (name.empty()) r.Fail(rec, f, "must name a template");
            cat->m_PrefabNames[f] = name;
        }
    }

    const float cup = cat->m_LevelGlobalInfoConfig.m_LargeurBucket;
    // Shared by both lists, so a name is unique across them and a single record that refers to one
    // can mean only one. Records written out in full in the single fields are not entered here.
    std::set<std::string> names;
    auto readList = [&](const char* field, std::vector<LevelData>& out) {
        const json& list = r.Array(root, "file", field);
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = std::string(field) + "[" + std::to_string(i) + "]";
            LevelData d = ReadRecord(r, list[i], where, cup);
            // insert reports false when the name is already present. The set keeps its own copy of
            // the name, so moving the record away on the next line does not disturb it.
            if (!names.insert(d.name).second) r.Fail(where, "name", "\"" + d.name + "\" is used twice");
            out.push_back(std::move(d));
        }
    };
    readList("m_allPlayableLevel", cat->m_allPlayableLevel);
    readList("m_specialLevel", cat->m_specialLevel);

    if (cat->m_allPlayableLevel.empty())
        r.Fail("m_allPlayableLevel", "", "the list is empty: no level could be chosen");
    // Level 1 must have a record: the playable list must start at 1 or below.
    const LevelData* first = &cat->m_allPlayableLevel.front();
    // The list may stand in any order: the lowest index is searched for, not taken from the front.
    // For 20, 1, 5 it ends on the record with 1. Equal indices keep the earlier record.
    for (const LevelData& d : cat->m_allPlayableLevel)
        if (d.LevelIndex < first->LevelIndex) first = &d;
    // A lowest index of 0 or 1 passes; with 3, levels 1 and 2 would come before the first record.
    if (first->LevelIndex > 1)
        r.Fail("m_allPlayableLevel \"" + first->name + "\"", "LevelIndex",
               "the lowest LevelIndex is " + std::to_string(first->LevelIndex) +
                   ", so level 1 would have no record (it must be 1 or below)");

    // A single record is written out in full or names a record of the lists.
    auto single = [&](const char* field, LevelData& out) {
        const json& v = r.Field(root, "file", field);
        // A text is taken as a name and anything else as a record, so a number or a list ends in
        // ReadRecord's "must be an object".
        if (v.is_string()) {
            std::string name = v.get<std::string>();
            for (auto* list : {&cat->m_allPlayableLevel, &cat->m_specialLevel})
                for (const LevelData& d : *list)
                    if (d.name == name) {
                        // A copy, so the single record stays valid and separate whatever happens
                        // to the list it came from.
                        out = d;
                        return;
                    }
            r.Fail(field, "", "no record of m_allPlayableLevel or m_specialLevel is named \"" + name + "\"");
        }
        // A record written in place goes through the same checks as a listed one, with the field
        // name as its position in messages.
        out = ReadRecord(r, v, field, cup);
    };
    // These calls must follow both readList calls; before them the lists are empty and every
    // reference by name would fail.
    single("m_specialLevel2", cat->m_specialLevel2);
    single("m_bonusLevelData", cat->m_bonusLevelData);
    single("m_biggerLevelData", cat->m_biggerLevelData);
    single("m_levelData", cat->m_levelData);
    return cat;
}

// Gives the message for the first field whose template is not registered, or an empty text when
// there is none. It is meaningful only after the templates have been registered, since it asks the
// live registry.
std::string LevelCatalogue::UnregisteredTemplate() const {
    for (const std::string& field : kPrefabFields) {
        auto it = m_PrefabNames.find(field);
        // A field with no stored name is skipped, as on a catalogue that Parse did not fill.
        if (it == m_PrefabNames.end() || Prefab::Get(it->second)) continue;
        return Path() + ": LevelPrefabConfig: " + field + ": no template is registered as \"" + it->second + "\"";
    }
    return {};
}

std::unique_ptr<LevelCatalogue> LevelCatalogue::Load(const std::string& path) {
    std::string text, why;
    // A file that cannot be read ends in the same exception type as bad content, so callers need
    // only one handler. The path doubles as the label in Parse's messages.
    if (!JsonText::ReadFile(path, text, why)) throw std::runtime_error(path + ": " + why);
    return Parse(text, path);
}

// The catalogue is read once per process.
static SharedAsset<LevelCatalogue>& LevelCatalogueCache() {
    // A function-local static is built on first use, so SetPath may be called early, even from
    // another file's static initialiser, and still find a constructed cache.
    static SharedAsset<LevelCatalogue> cache("levels.json");
    return cache;
}

// The pointer is not owned by the caller. These five functions go through the same cache object,
// so the path and the last error belong to the catalogue that is handed out here.
const LevelCatalogue* LevelCatalogue::Shared() { return LevelCatalogueCache().Get(); }
const std::string& LevelCatalogue::LastError() { return LevelCatalogueCache().LastError(); }
void LevelCatalogue::SetPath(const std::string& path) { LevelCatalogueCache().SetPath(path); }
void LevelCatalogue::ResetShared() { LevelCatalogueCache().Reset(); }
std::string LevelCatalogue::Path() { return LevelCatalogueCache().Path(); }
