// Everything the game needs before its first scene: authored data loaded and
// checked, the publisher's settings applied, every subsystem's objects added
// to the two scenes. Shared by the game, its headless mode and the tools.
#pragma once
#include <string>

#include "app/CommandLine.h"

class GameSetup {
public:
    // False when the game cannot start (broken shipped data); `error` holds the
    // line to print, or is empty when it has been logged already.
    // A refused publisher settings file is only logged: the game runs on defaults.
    static bool Prepare(const CommandLine& cl, std::string& error);
    // Only the scenes' contributors again, after an engine reset (a tool's next
    // run, the gallery's next picture): the data Prepare loaded stays loaded.
    static bool RegisterScenes(const CommandLine& cl, std::string& error);
    // Builds the first scene: the launcher, or the scene the command line names.
    static void StartFirstScene(const CommandLine& cl);
};
