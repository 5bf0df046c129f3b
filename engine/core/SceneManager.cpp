/*
 * Builds scenes from registered functions and swaps them in two steps. LoadScene only records the
 * request; ProcessPendingLoad later performs it, so the running scene stays until then.
 * LoadSceneNow destroys the old scenes except kSurvivorScene, activates a new handle, runs the
 * builder inside an awake batch and then raises sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
std::map<std::string, std::function<void()>>& Builders() {
    static std::map<std::string, std::function<void()>> b;
    return b;
}
std::map<int, std::string> g_Names = {{0, "DontDestroyOnLoad"}, {1, ""}};
std::string g_Pending;
bool g_HasPending = false;
int g_NextHandle = 2;
int g_LoadCount = 0;
const std::string kEmpty;
}  // namespace

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) { Builders()[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // One slot only, so a later request before processing replaces this one.
    g_Pending = name;
    g_HasPending = true;
    return true;
}

bool SceneManager::IsLoadPending() { return g_HasPending; }
const std::string& SceneManager::ActiveSceneName() { return SceneName(World::ActiveScene()); }
int SceneManager::ActiveSceneHandle() { return World::ActiveScene(); }
int SceneManager::LoadCount() { return g_LoadCount; }

const std::string& SceneManager::SceneName(int handle) {
    auto it = g_Names.find(handle);
    // The result is a reference, so an unknown handle needs a string that outlives the call.
    return it == g_Names.end() ? kEmpty : it->second;
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    static Event<const std::string&> e;
    return e;
}

void SceneManager::ProcessPendingLoad() {
    if (!g_HasPending) return;
    // Cleared before loading, so that a request made during the load stays pending.
    g_HasPending = false;
    LoadSceneNow(g_Pending);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // Every scene but the survivors' goes.
    for (auto& [handle, n] : g_Names)
        if (handle != kSurvivorScene) World::DestroyScene(handle);
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto i = g_Names.begin(); i != g_Names.end();) i = (i->first != kSurvivorScene) ? g_Names.erase(i) : std::next(i);
    int handle = g_NextHandle++;
    g_Names[handle] = name;
    World::SetActiveScene(handle);
    ++g_LoadCount;
    World::BeginAwakeBatch();
    it->second();
    World::EndAwakeBatch();
    sceneLoaded().Invoke(name);
}

// Registered builders and sceneLoaded listeners stay, and g_NextHandle keeps counting, so later
// loads don't reuse handles from before the reset.
void SceneManager::Reset() {
    g_Names = {{0, "DontDestroyOnLoad"}, {1, ""}};
    g_HasPending = false;
    g_Pending.clear();
    g_LoadCount = 0;
    World::SetActiveScene(1);
}
