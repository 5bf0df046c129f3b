// Scenes registered by name and loaded one at a time. A load happens at the
// start of the next frame: every object that does not survive scene loads is
// destroyed (with its hooks), then the new scene's builder runs and every
// creation hook of the new objects runs before any first-frame hook.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

class SceneManager {
public:
    static constexpr int kSurvivorScene = 0;  // objects marked with DontDestroyOnLoad

    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static bool HasScene(const std::string& name);
    // Loads the scene at the start of the next frame; false (and an error
    // logged) when no scene of that name is registered.
    static bool LoadScene(const std::string& name);
    static bool IsLoadPending();
    static const std::string& ActiveSceneName();
    static int ActiveSceneHandle();
    static const std::string& SceneName(int handle);
    // How many scenes have been loaded since start.
    static int LoadCount();

    // Raised after a scene was built and its creation hooks ran.
    static Event<const std::string&>& sceneLoaded();

    // Called by the engine at the start of each frame.
    static void ProcessPendingLoad();
    // Builds a scene now (tests and the app start).
    static void LoadSceneNow(const std::string& name);
    static void Reset();
};
