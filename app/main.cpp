// cupfall: the game, its headless mode and its designer tools.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "cupfall: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    LogLevel level = LogLevel::Info;
    Debug::ParseLevel(cl.logLevel, level);
    Debug::SetLevel(level);
    if (cl.seed) Random::InitState(*cl.seed);

    std::string dataDir = cl.dataDir.empty() ? PlayerPrefs::DefaultDirectory() : cl.dataDir;
    if (cl.dumpPrefs) {
        PlayerPrefs::Open(dataDir);
        std::printf("%s\n", PlayerPrefs::ToJson().c_str());
        return 0;
    }
    PlayerPrefs::Open(dataDir);

    // No window backend yet: the game runs its headless loop.
    if (!cl.headless) Debug::Log("No window backend yet: running the headless loop");
    Application::SetHeadless(true);
    int frames = cl.frames >= 0 ? cl.frames : 600;
    Engine::RunHeadless(frames);
    Engine::NotifyQuit();
    Engine::Reset();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    return 0;
}
