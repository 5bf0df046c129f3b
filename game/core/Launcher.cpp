/*
 * Loads the game scene, at once when the configuration is already loaded, otherwise when
 * OnLoadingFinished is raised.
 */
#include "game/core/Launcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/config/RemoteConfigLoader.h"

void Launcher::Awake() {
    DontDestroyOnLoad(gameObject());
    Screen::SetSleepTimeout(Screen::NeverSleep);
    // Covers a configuration that finished loading before this Awake ran.
    if (RemoteConfigLoader::IsLoaded) {
        LoadGame();
    } else {
        Debug::Log("Launcher: waiting for the configuration gate");
        RemoteConfigLoader::OnLoadingFinished.Add(this, &Launcher::LoadGame);
    }
}

void Launcher::LoadGame() {
    Debug::Log("Launcher: loading game_01");
    SceneManager::LoadScene("game_01");
}
