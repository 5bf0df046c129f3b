/*
 * Registers two debug options that both end in the same restart: surviving root objects are marked
 * for destruction, then the launcher scene is requested.
 */
#include "game/config/ConfigDebugOptions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "game/publishing/Tavlor.h"

void ConfigDebugOptions::Register(const Object* owner) {
    DebugOptions::RegisterText(
        "CurrentCohort", Tavlor::GetPlayerCohort(),
        [](const std::string& cohort) {
            if (cohort.empty()) return;
            // Set before the restart, so that the rebuilt objects read the new cohort.
            Tavlor::SetPlayerCohort(cohort);
            RestartFromLauncher();
        },
        owner);
    DebugOptions::Register("RecreatLevel", [] { RestartFromLauncher(); }, owner);
}

void ConfigDebugOptions::RestartFromLauncher() {
    Debug::Log("Restarting from launcher_01");
    // Roots are gathered first and destroyed after the walk, so destruction never happens while
    // the world's objects are being visited.
    std::vector<GameObject*> survivors;
    World::ForEachObject([&](GameObject* g) {
        if (g->sceneHandle() == SceneManager::kSurvivorScene && !g->transform()->parent()) survivors.push_back(g);
    });
    // Gone at the end of this frame; the launcher scene is built at the start
    // of the next one.
    for (GameObject* g : survivors) Object::Destroy(g);
    SceneManager::LoadScene("launcher_01");
}
