/*
 * Drives the built-in player from the command line and prints what it gives. Autoplay starts one
 * AutoplayRunner and asks it for level after level, printing each result and then a summary.
 * DumpLevel starts a runner on a temporary copy of the settings store, then reads the built level
 * from LevelManager and hands it to LevelJson, which nests the flat list of built objects under
 * their steps. Both return 0 on success and 1 on failure, as a process exit code would be. The
 * runner must have started before a level is played or LevelManager is read.
 */
#include "tools/autoplay/AutoplayTool.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/level/LevelBuiltObject.h"
#include "game/level/LevelData.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "tools/autoplay/AutoplayRunner.h"

namespace {
// Three decimals keep the JSON short: a float 0.1 widened to double would otherwise print as
// 0.10000000149. Halves round away from zero, so 1.2345678 gives 1.235 and -1.2345678 gives
// -1.235.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

nlohmann::ordered_json Range(const IntRange& r) {
    nlohmann::ordered_json j;
    j["Min"] = r.Min;
    j["Max"] = r.Max;
    return j;
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the output. Values go in as the record holds them, without Round3.
nlohmann::ordered_json RecordJson(const LevelData& d) {
    nlohmann::ordered_json j;
    j["name"] = d.name;
    j["LevelIndex"] = d.LevelIndex;
    j["Width"] = d.Width;
    j["HeightByStep"] = d.HeightByStep;
    j["HeightTopGap"] = d.HeightTopGap;
    j["HeightBottomGap"] = d.HeightBottomGap;
    j["MultiplicatorList"] = d.MultiplicatorList;
    j["MysteryMultiplicatorList"] = d.MysteryMultiplicatorList;
    j["SubstractorList"] = d.SubstractorList;
    j["MysterySubstractorList"] = d.MysterySubstractorList;
    j["BreakableWallList"] = d.BreakableWallList;
    j["RatioVerticalWall"] = d.RatioVerticalWall;
    j["RatioBifurcation"] = d.RatioBifurcation;
    j["RatioBreakableWall"] = d.RatioBreakableWall;
    j["RatioVariousBifurcation"] = d.RatioVariousBifurcation;
    j["RatioPatchinko"] = d.RatioPatchinko;
    j["RatioObstacle"] = d.RatioObstacle;
    j["RatioSubstractor"] = d.RatioSubstractor;
    j["RatioBumper"] = d.RatioBumper;
    j["RatioTeleporter"] = d.RatioTeleporter;
    j["RatioOscillate"] = d.RatioOscillate;
    j["RatioMystery"] = d.RatioMystery;
    j["NbrMaxObstacleByLine"] = d.NbrMaxObstacleByLine;
    j["NbrMaxSubByStep"] = d.NbrMaxSubByStep;
    j["NbrMaxMysteryByStep"] = d.NbrMaxMysteryByStep;
    j["DontPutBumperOnFirstStep"] = d.DontPutBumperOnFirstStep;
    j["NbrStep"] = Range(d.NbrStep);
    j["NbrLine"] = Range(d.NbrLine);
    j["NbrColumn"] = Range(d.NbrColumn);
    return j;
}

// Decides which objects get the number, mystery, deletable and movable keys in LevelJson. A new
// gate kind that is not added here falls to the default and is listed without them.
bool IsNumberedGate(LevelObjectKind k) {
    switch (k) {
        case LevelObjectKind::Multiplicator:
        case LevelObjectKind::Substractor:
        case LevelObjectKind::MultiplicatorOscillate:
        case LevelObjectKind::SubstractorOscillate:
        case LevelObjectKind::MultiplicatorMovable: return true;
        default: return false;
    }
}

// mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a null byte; the
// vector supplies both. The folder exists on return and the caller has to remove it. An empty
// string means it could not be made.
std::string TempFolder(const char* stem) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}
}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind. The return after it serves integers that match no enumerator. A null result makes
// LevelJson leave the object out.
const char* AutoplayTool::KindName(int levelObjectKind, bool hasReward) {
    switch (static_cast<LevelObjectKind>(levelObjectKind)) {
        case LevelObjectKind::BallBucket: return "cup";
        case LevelObjectKind::Wall: return "side_wall";
        case LevelObjectKind::Glisiere: return "slide";
        case LevelObjectKind::BallShrinker: return "shrinker";
        case LevelObjectKind::DestroyLostBall: return "lost_ball_catcher";
        case LevelObjectKind::PitStop: return "pit_stop";
        case LevelObjectKind::Multiplicator: return "multiplier";
        case LevelObjectKind::Substractor: return "subtractor";
        case LevelObjectKind::MultiplicatorOscillate: return "oscillating_multiplier";
        case LevelObjectKind::SubstractorOscillate: return "oscillating_subtractor";
        case LevelObjectKind::MultiplicatorMovable: return "movable_multiplier";
        case LevelObjectKind::Bumper: return "bumper";
        case LevelObjectKind::BreakableWall: return hasReward ? "mystery_prize_wall" : "breakable_wall";
        case LevelObjectKind::Teleporter: return "teleporter";
        case LevelObjectKind::PatchinkoPole: return "pin";
        case LevelObjectKind::SpinningBlades: return "blades";
        case LevelObjectKind::PatternWall: return "pattern_wall";
        case LevelObjectKind::Step:
        case LevelObjectKind::FinalBallBucket:
        case LevelObjectKind::Fond: return nullptr;
    }
    return nullptr;
}

// Finds the Step entries in info.BuiltObjects and, for each of them, goes through the whole list
// again to collect the objects with the same step index. List order therefore decides the order of
// steps and of objects within them, and an object whose index matches no Step entry is not listed.
nlohmann::ordered_json AutoplayTool::LevelJson(const LevelData& record, float width, const LevelInfo& info,
                                               const std::string& endingType) {
    nlohmann::ordered_json out;
    out["record"] = RecordJson(record);
    out["width"] = width;
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    nlohmann::ordered_json finalBucket;
    for (const LevelBuiltObject& s : info.BuiltObjects) {
        // The final bucket is reported beside the steps, under the ending's name instead of a
        // KindName. Without such an object finalBucket stays a JSON null; with several, the last
        // one's values remain.
        if (s.Kind == LevelObjectKind::FinalBallBucket) {
            finalBucket["kind"] = endingType;
            finalBucket["x"] = Round3(s.Position.x);
            finalBucket["y"] = Round3(s.Position.y);
        }
        if (s.Kind != LevelObjectKind::Step) continue;
        nlohmann::ordered_json step;
        step["index"] = s.Step;
        // Position.y is a step's upper edge, so its lower edge is found by subtracting the height:
        // position 12 with height 4 covers 8 to 12.
        step["y_min"] = Round3(s.Position.y - s.Size.y);
        step["y_max"] = Round3(s.Position.y);
        step["lines"] = s.Lines;
        step["columns"] = s.Columns;
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (const LevelBuiltObject& o : info.BuiltObjects) {
            if (o.Step != s.Step) continue;
            const char* kind = KindName(static_cast<int>(o.Kind), o.HasReward);
            // This also drops the Step entry itself, which carries the index being searched for.
            if (!kind) continue;
            nlohmann::ordered_json j;
            j["kind"] = kind;
            j["x"] = Round3(o.Position.x);
            j["y"] = Round3(o.Position.y);
            j["w"] = Round3(o.Size.x);
            j["h"] = Round3(o.Size.y);
            // Only segments have a second end point, so a reader must test for x2 and y2 before
            // using them.
            if (o.IsSegment) {
                j["x2"] = Round3(o.End.x);
                j["y2"] = Round3(o.End.y);
            }
            if (IsNumberedGate(o.Kind)) {
                j["number"] = o.Number;
                j["mystery"] = o.Mystery;
            }
            // The interactive gates: a delete switch the generator gave it,
            // a line the player slides.
            if (IsNumberedGate(o.Kind)) {
                j["deletable"] = o.Deletable;
                j["movable"] = o.Kind == LevelObjectKind::MultiplicatorMovable;
            }
            // Breakable walls: the balls that burst them and the prize they carry.
            if (o.Kind == LevelObjectKind::BreakableWall) {
                // Number has two meanings: the figure on a gate, and here the count of balls a
                // wall takes.
                j["goal"] = o.Number;
                // An empty prize becomes an explicit null, so the key is present on every
                // breakable wall. Both branches are wrapped because the conditional operator needs
                // one common type.
                j["prize"] = o.Prize.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.Prize);
            }
            objects.push_back(j);
        }
        step["objects"] = objects;
        steps.push_back(step);
    }
    out["steps"] = steps;
    out["final_bucket"] = finalBucket;
    return out;
}

// One runner plays the whole series, so whatever state it holds carries over from level to level.
// A lost or timed-out level is counted and printed but does not change the exit code; only a
// failed start gives 1.
int AutoplayTool::Autoplay(const Settings& s) {
    AutoplayOptions o;
    o.seed = s.seed;
    o.dataDir = s.dataDir;
    o.registerScenes = s.registerScenes;
    o.atLevelEnd = s.atLevelEnd;
    AutoplayRunner runner(o);
    std::string error;
    // Taken before Start, so the wall time in the summary includes starting up as well as playing.
    const auto wallStart = std::chrono::steady_clock::now();
    if (!runner.Start(error)) {
        Debug::PrintError(error);
        return 1;
    }
    int wins = 0;
    double sim = 0.0;
    for (int i = 0; i < s.levels; ++i) {
        LevelRunResult r = runner.PlayLevel();
        wins += r.win ? 1 : 0;
        sim += r.sim_seconds;
        if (s.json) {
            std::printf("%s\n", AutoplayRunner::JsonLine(r).c_str());
        } else {
            // A win is tested first; "lost" needs a finished level without a win, and what remains
            // is a timeout.
            std::printf("level %d: %s, score %d (goals %d/%d/%d), %d stars, %d steps, %d balls, %.1f s\n", r.level,
                        r.win ? "won" : r.finished ? "lost" : "timed out", r.score, r.goals[0], r.goals[1], r.goals[2], r.stars, r.steps, r.balls,
                        r.sim_seconds);
        }
        // Output to a pipe or file is normally block-buffered; flushing here lets a reader follow
        // the levels as they end.
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (s.json) {
        nlohmann::ordered_json j;
        j["summary"] = true;
        j["levels"] = s.levels;
        j["wins"] = wins;
        j["sim_seconds"] = Round3(sim);
        j["wall_seconds"] = Round3(wall);
        std::printf("%s\n", j.dump().c_str());
    } else {
        // The speed is simulated time over wall time: 120 s of play in 4 s prints 30.0x. The test
        // on wall avoids a division by zero.
        std::printf("%d levels, %d won, %.1f s of play in %.1f s (%.1fx real time)\n", s.levels, wins, sim, wall,
                    wall > 0 ? sim / wall : 0.0);
    }
    return 0;
}

// Lists s.level without playing it. From the moment the temporary folder exists, each way out of
// the function removes it.
int AutoplayTool::DumpLevel(const Settings& s) {
    // The listing builds the level in a private copy of the store, so that
    // nothing the level's scene writes reaches the player's save.
    const std::string source = s.dataDir.empty() ? PlayerPrefs::DefaultDirectory() : s.dataDir;
    const std::string copy = TempFolder("cupfall-dump");
    if (copy.empty()) {
        Debug::PrintError("cannot make a temporary folder for the level listing");
        return 1;
    }
    std::error_code ec;
    const std::filesystem::path storeFile = std::filesystem::path(source) / "prefs.sqlite";
    // A store that does not exist is no error: exists returns false and leaves ec clear, and the
    // runner starts on an empty folder. A failed check or a failed copy sets ec and ends the
    // listing below.
    if (std::filesystem::exists(storeFile, ec))
        std::filesystem::copy_file(storeFile, std::filesystem::path(copy) / "prefs.sqlite", ec);
    if (ec) {
        // The message must be built before remove_all, which reuses ec and would overwrite the
        // reason.
        Debug::PrintError("cannot read the settings store " + storeFile.string() + ": " + ec.message());
        std::filesystem::remove_all(copy, ec);
        return 1;
    }
    int rc = 0;
    {
        // The inner block ends the runner's life before the folder it works in is removed. The
        // pointers to the level manager and the record stay inside it too and must not be carried
        // out.
        AutoplayOptions o;
        o.seed = s.seed;
        o.dataDir = copy;
        o.level = s.level;
        o.registerScenes = s.registerScenes;
        AutoplayRunner runner(o);
        std::string error;
        LevelManager* lm = nullptr;
        // The manager is asked for only after a successful start; otherwise lm stays null and the
        // branch below reports the error.
        if (runner.Start(error)) lm = LevelManager::Instance();
        const LevelData* record = lm ? lm->CurrentLevelData() : nullptr;
        if (!lm || !record) {
            Debug::PrintError("the level could not be built" + (error.empty() ? std::string() : ": " + error));
            rc = 1;
        } else {
            // The width the generator built with (a step's width), which is the record's.
            float width = record->Width;
            // The first Step entry is enough to give the width; the record's own value remains
            // when there is no step.
            for (const LevelBuiltObject& o : lm->CurrentLevelInfo.BuiltObjects)
                if (o.Kind == LevelObjectKind::Step) {
                    width = o.Size.x;
                    break;
                }
            nlohmann::ordered_json j = LevelJson(*record, width, lm->CurrentLevelInfo, lm->EndingType);
            std::printf("%s\n", j.dump().c_str());
        }
    }
    std::filesystem::remove_all(copy, ec);
    return rc;
}
