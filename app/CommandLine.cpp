#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

#include "engine/core/Log.h"

namespace {
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && !s.empty() && out >= lo && out <= hi;
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: cupfall [options]\n"
           "  --headless             run without a window, as fast as possible on a fixed step\n"
           "  --frames N             with --headless: stop after N frames\n"
           "  --log-level LEVEL      debug, info, warning, error or off (default info)\n"
           "  --data-dir DIR         where the game keeps its settings store\n"
           "                         (default $XDG_DATA_HOME/cupfall or ~/.local/share/cupfall)\n"
           "  --seed S               seed the random source (tools and tests; the game never seeds it)\n"
           "  --dump-prefs           print every stored key and value as one JSON object and exit\n"
           "  --publisher-settings FILE  read the publisher's settings record (cohort, feature flags) from FILE\n"
           "  --assets DIR           where the authored data files are (default: found next to the program)\n"
           "  --screenshot OUT.png   run offscreen (no display needed) and write the last frame as a PNG\n"
           "  --scene NAME           start another scene: demo (the engine's testbed)\n"
           "  --fullscreen           open the window full screen\n"
           "  --debug-panel          show the debug options panel from the start (F1 toggles it)\n"
           "  --quality N            graphics quality level 0..4 for this run\n"
           "  --help                 this text\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!ParseInt(v, 0, 1000000000, n)) { error = "--frames takes a whole number of frames, not '" + v + "'"; return false; }
            frames = static_cast<int>(n);
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            LogLevel l;
            if (!Debug::ParseLevel(v, l)) { error = "--log-level takes debug, info, warning, error or off, not '" + v + "'"; return false; }
            logLevel = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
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
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}
