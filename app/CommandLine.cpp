/*
 * Turns the program's arguments into the fields of CommandLine and refuses a bad command line with
 * one line of text. Parse works in two passes: the loop reads options in whatever order they come
 * and checks their values, then the tests after it judge combinations, which can't be known until
 * the last argument is read. Some options therefore leave a flag or raw text behind for the second
 * pass. CheckOutputs looks at the disk; main calls it once Parse has succeeded. Both stop at the
 * first problem.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace {
// True when the whole text is one decimal number within lo..hi, both ends included. from_chars
// takes no leading space or plus sign and stops at the first character that doesn't fit, so "12x"
// leaves r.ptr short of e and is refused. The range is tested after out is written: "5000" against
// 1..4096 returns false with out at 5000, so use out only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && !s.empty() && out >= lo && out <= hi;
}
}  // namespace

// The defaults quoted here are plain text. The values in force are set in CommandLine.h and
// main.cpp, so a change there has to be made here too.
std::string CommandLine::Usage() {
    return "usage: cupfall [options]\n"
           "  --headless             run without a window, as fast as possible on a fixed step\n"
           "  --frames N             stop after N frames: a headless run, a --screenshot (the frame\n"
           "                         pictured, default 120) or a window run (the window closes)\n"
           "  --log-level LEVEL      debug, info, warning, error or off (default info)\n"
           "  --data-dir DIR         where the game keeps its settings store\n"
           "                         (default $XDG_DATA_HOME/cupfall or ~/.local/share/cupfall)\n"
           "  --seed S               seed the random source (tools and tests; the game never seeds it)\n"
           "  --dump-prefs           print every stored key and value as one JSON object and exit\n"
           "  --publisher-settings FILE  read the publisher's settings record (cohort, feature flags) from FILE\n"
           "  --assets DIR           where the authored data files are (default: found next to the program)\n"
           "  --screenshot OUT.png   run offscreen (no display needed) and write the last frame as a PNG;\n"
           "                         with --autoplay, a folder: each level's end pictured as it ends\n"
           "                         (NN-level-LLL-end.png) and 1.5 s later (NN-level-LLL-after.png)\n"
           "  --scene NAME           start another scene: demo (the engine's testbed)\n"
           "  --fullscreen           open the window full screen\n"
           "  --debug-panel          show the debug options panel from the start (F1 toggles it)\n"
           "  --quality N            graphics quality level 0..4 for this run\n"
           "  --batching on|off      batch the level's fixed geometry (default on)\n"
           "  --autoplay             with --headless: the built-in player plays (a fresh temporary store\n"
           "                         from level 1 unless --data-dir is given)\n"
           "  --levels N             with --autoplay: play N levels in a row (default 1)\n"
           "  --json                 with --autoplay: one JSON line per level, then a summary line\n"
           "  --dump-level           print the level the generator builds as one JSON object and exit\n"
           "  --level N              with --dump-level: the level number (default: the stored level)\n"
           "  --balance              play levels many times over from a fresh state on worker processes\n"
           "                         and print per level: win rate, score mean and spread, star shares,\n"
           "                         balls created and duration\n"
           "  --levels A-B           with --balance: the levels to play (N alone means 1-N)\n"
           "  --runs R               with --balance: runs of each level (default 20)\n"
           "  --jobs J               with --balance: worker processes (default: one per core)\n"
           "  --csv FILE             with --balance: write the table as CSV\n"
           "  --chart FILE.png       with --balance: draw win rate and mean stars per level\n"
           "  --shard K/N            with --balance: play only runs K, K+N, K+2N, ... of each level\n"
           "                         (K from 1), so that N machines share a study and their CSVs concatenate\n"
           "  --take-offers          with --balance: the player takes every extra-ball video offered\n"
           "                         (test adverts switched on), to measure what the offers add\n"
           "  --now DATE-TIME        start the device clock at this local time (2026-12-24T08:00:00,\n"
           "                         time zone from TZ) and let it run on\n"
           "  --gallery DIR          picture every screen in each of its states offscreen into DIR\n"
           "                         (DIR/<Name>.png or DIR/<Name>_<state>.png, and DIR/index.html) and exit\n"
           "  --gallery-size WxH     with --gallery: the screen size in pixels (default 1080x1920)\n"
           "  --help                 this text\n";
}

// Skips argv[0]. An option given twice keeps its last value, and fields set before an error stay
// set, so the object is of use only after true.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    long long n0 = 0;
    // Holds the latest such option, so with several of them the error names the last one given.
    std::string balanceOptionSeen;  // a --balance option given without --balance
    bool gallerySizeSeen = false;
    bool levelsSeen = false, dataDirSeen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i onto it, so the loop's own ++i then
        // steps past it. An argument starting with "--" counts as a missing value: "--csv --json"
        // is an error, not a file called "--json". A single dash passes, so "--runs -5" gets as
        // far as ParseInt and fails its range. An empty argument passes too.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0)) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is a real request, distinct from the default -1 that means no limit was given. The
            // upper bound keeps the cast to int exact.
            if (!ParseInt(v, 0, 1000000000, n)) { error = "--frames takes a whole number of frames, not '" + v + "'"; return false; }
            frames = static_cast<int>(n);
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            LogLevel l;
            // Parsed here just to refuse a bad name early. The text is what is kept: main parses
            // it again to set the level and compares it when choosing the log level of balance
            // workers.
            if (!Debug::ParseLevel(v, l)) { error = "--log-level takes debug, info, warning, error or off, not '" + v + "'"; return false; }
            logLevel = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            dataDir = v;
            dataDirSeen = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // ParseInt works in long long, so seeds stop at INT64_MAX although the field is
            // unsigned.
            if (!ParseInt(v, 0, INT64_MAX, n)) { error = "--seed takes a whole number, not '" + v + "'"; return false; }
            seed = static_cast<uint64_t>(n);
        } else if (a == "--dump-prefs") {
            dumpPrefs = true;
        } else if (a == "--publisher-settings") {
            if (!value(publisherSettings)) return false;
        } else if (a == "--assets") {
            if (!value(assetsDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
            if (scene != "demo") { error = "--scene takes demo, not '" + scene + "'"; return false; }
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--debug-panel") {
            debugPanel = true;
        } else if (a == "--quality") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 4, n)) { error = "--quality takes a level from 0 to 4, not '" + v + "'"; return false; }
            quality = static_cast<int>(n);
        } else if (a == "--batching") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") { error = "--batching takes on or off, not '" + v + "'"; return false; }
            batching = v == "on";
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--levels") {
            // Kept as text because its meaning depends on the mode, which may be named later on
            // the line: a count for --autoplay, a range such as 1-30 for --balance.
            if (!value(levelsText)) return false;
            levelsSeen = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--dump-level") {
            dumpLevel = true;
        } else if (a == "--level") {
            if (!value(v)) return false;
            // Starts from 1 because main hands 0 to the tool when no level was given.
            if (!ParseInt(v, 1, 1000000, n)) { error = "--level takes a level number from 1, not '" + v + "'"; return false; }
            level = static_cast<int>(n);
        } else if (a == "--now") {
            if (!value(v)) return false;
            DateTime at;
            std::string why;
            if (!DateTime::ParseLocal(v, at, why)) { error = "--now: " + why; return false; }
            now = at.unixSeconds;
        } else if (a == "--balance") {
            balance = true;
        } else if (a == "--balance-worker") {
            // Passed by main to the copies of the program it starts for --balance, which is why
            // the usage text doesn't list it.
            balanceWorker = true;
        } else if (a == "--take-offers") {
            takeOffers = true;
            balanceOptionSeen = "--take-offers";
        } else if (a == "--runs") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 1000000, n)) { error = "--runs takes a whole number of runs from 1, not '" + v + "'"; return false; }
            runs = static_cast<int>(n);
            balanceOptionSeen = "--runs";
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 4096, n)) { error = "--jobs takes a number of worker processes from 1, not '" + v + "'"; return false; }
            jobs = static_cast<int>(n);
            balanceOptionSeen = "--jobs";
        } else if (a == "--csv") {
            if (!value(csv)) return false;
            balanceOptionSeen = "--csv";
        } else if (a == "--chart") {
            if (!value(chart)) return false;
            balanceOptionSeen = "--chart";
        } else if (a == "--shard") {
            if (!value(v)) return false;
            if (!BalancePlan::ParseShard(v, shard, error)) return false;
            balanceOptionSeen = "--shard";
        } else if (a == "--gallery") {
            if (!value(gallery)) return false;
        } else if (a == "--gallery-size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            // The npos test must come first. Without it "500" would pass as 500 by 500, since npos
            // + 1 wraps to 0 and both substr calls would return the whole text. The split is at
            // the first x, so "540x960x2" leaves "960x2" as the height and ParseInt refuses it.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) || !ParseInt(v.substr(x + 1), 64, 8192, h)) {
                error = "--gallery-size takes WIDTHxHEIGHT in pixels, each from 64 to 8192 (such as 540x960), not '" + v + "'";
                return false;
            }
            galleryWidth = static_cast<int>(w);
            galleryHeight = static_cast<int>(h);
            gallerySizeSeen = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Every option has been read by now, so these tests don't depend on the order given. They run
    // with --help as well: main looks at help after Parse has succeeded.
    if (balance && (autoplay || dumpLevel)) { error = "--balance cannot go with --autoplay or --dump-level"; return false; }
    // Options that contradict each other, or would do nothing in the mode chosen.
    if (dataDirSeen && dataDir.empty()) { error = "--data-dir needs a folder, not an empty text"; return false; }
    if (levelsSeen && levelsText.empty()) { error = "--levels needs a value, not an empty text"; return false; }
    if (autoplay && dumpLevel) { error = "--dump-level cannot go with --autoplay"; return false; }
    if (dumpPrefs) {
        // In main the first four modes return before the dump is reached, and the dump returns
        // before a screenshot or a scene is started, so one of the two requests would be dropped
        // in silence. With several given, the first in this table is named.
        const std::pair<bool, const char*> modes[] = {{autoplay, "--autoplay"}, {dumpLevel, "--dump-level"},
                                                      {balance, "--balance"}, {!gallery.empty(), "--gallery"},
                                                      {!screenshot.empty(), "--screenshot"}, {!scene.empty(), "--scene"}};
        for (auto [given, name] : modes)
            if (given) { error = std::string("--dump-prefs cannot go with ") + name; return false; }
    }
    if (!scene.empty()) {
        // main passes the scene name to none of these modes, so it would have no effect.
        const std::pair<bool, const char*> modes[] = {{autoplay, "--autoplay"}, {dumpLevel, "--dump-level"}, {balance, "--balance"}};
        for (auto [given, name] : modes)
            if (given) { error = std::string("--scene cannot go with ") + name; return false; }
    }
    if (levelsSeen && !autoplay && !balance) { error = "--levels goes with --autoplay or --balance"; return false; }
    // The built-in player counts levels; other tools may read a range from the same option.
    if (autoplay && !levelsText.empty()) {
        // A range such as "1-30" fails here, because ParseInt stops at the dash.
        if (!ParseInt(levelsText, 1, 1000000, n0)) {
            error = "--levels takes a whole number of levels from 1 with --autoplay, not '" + levelsText + "'";
            return false;
        }
        levels = static_cast<int>(n0);
    }
    if (balance) {
        // An empty text was refused above if the option was given, so here it means --levels is
        // absent.
        if (levelsText.empty()) { error = "--balance needs --levels A-B (the levels to play, such as 1-30)"; return false; }
        // A plain number N means levels 1 to N: "12" becomes {1, 12}. Anything else goes to
        // ParseRange, including text without a dash that ParseInt refused, such as "0" or "abc".
        if (levelsText.find('-') == std::string::npos && ParseInt(levelsText, 1, 1000000, n0))
            balanceLevels = {1, static_cast<int>(n0)};
        else if (!BalancePlan::ParseRange(levelsText, balanceLevels, error))
            return false;
    } else if (!balanceOptionSeen.empty() && !(balanceWorker && balanceOptionSeen == "--take-offers")) {
        // The exception in the condition is for workers: main starts them with --balance-worker
        // and --take-offers but without --balance.
        error = balanceOptionSeen + " goes with --balance";
        return false;
    }
    if (gallerySizeSeen && gallery.empty()) { error = "--gallery-size goes with --gallery"; return false; }
    // main runs one mode per start and tests for them in a fixed order, so a second one would be
    // ignored.
    if (!gallery.empty() && (balance || autoplay || dumpLevel || !screenshot.empty())) {
        error = "--gallery cannot go with --balance, --autoplay, --dump-level or --screenshot";
        return false;
    }
    if (json && !autoplay) { error = "--json goes with --autoplay"; return false; }
    // level is an optional, so this asks whether --level was given, not whether it is zero.
    if (level && !dumpLevel) { error = "--level goes with --dump-level"; return false; }
    return true;
}

namespace {
// An output file can be written where it is asked for: its folder exists and
// takes files, and the path is not itself a folder.
bool Writable(const std::string& path, const char* option, bool isFolder, std::string& error) {
    // Empty means the option wasn't given, so there is nothing to check.
    if (path.empty()) return true;
    // Passing ec keeps the filesystem queries from throwing. One that fails answers false.
    std::error_code ec;
    const std::filesystem::path p(path);
    std::filesystem::path parent = p.parent_path();
    // A bare name such as "table.csv" has no parent path and lands in the current folder.
    if (parent.empty()) parent = ".";
    if (!isFolder && std::filesystem::is_directory(p, ec)) {
        error = std::string(option) + " '" + path + "' is a folder, not a file";
        return false;
    }
    // An output folder may be missing at this point, so is_directory alone won't do: it is false
    // both for a missing path and for a file. Only the file is refused.
    if (isFolder && std::filesystem::exists(p, ec) && !std::filesystem::is_directory(p, ec)) {
        error = std::string(option) + " '" + path + "' is a file, not a folder";
        return false;
    }
    // Just the last part of the path may be new: "out/a/table.csv" needs "out/a" to be there, as
    // nothing is created here.
    if (!std::filesystem::is_directory(parent, ec)) {
        error = std::string(option) + " '" + path + "': the folder " + parent.string() + " does not exist";
        return false;
    }
    // Creating an entry needs write permission on the folder that holds it, so the parent is asked
    // and not the path.
    if (::access(parent.c_str(), W_OK) != 0) {
        error = std::string(option) + " '" + path + "': the folder " + parent.string() + " cannot be written";
        return false;
    }
    return true;
}
}  // namespace

// Creates and changes nothing on disk. The chain stops at the first path refused, so error holds
// one message.
bool CommandLine::CheckOutputs(std::string& error) const {
    return Writable(csv, "--csv", false, error) && Writable(chart, "--chart", false, error) &&
           Writable(screenshot, "--screenshot", false, error) && Writable(gallery, "--gallery", true, error);
}
