/*
 * Hands the scene builder callbacks that create the sound and haptic objects when a scene is
 * built; Register itself creates none of them.
 */
#include "game/services/FeedbackScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/services/AmbianceSoundManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

void FeedbackScenes::Register() {
    GameScenes::AddLauncherContributor(AmbianceContributor, [] { AmbianceSoundManager::Create(); });
    GameScenes::AddGameContributor(SoundContributor, [] {
        GameObject* go = GameObject::Create("SoundManager");
        // The AudioSource goes on before SoundManager, so it is already on the object when the
        // manager is added.
        go->AddComponent<AudioSource>();
        go->AddComponent<SoundManager>();
    });
    GameScenes::AddGameContributor(HapticContributor,
                                   [] { GameObject::Create("HapticManager")->AddComponent<HapticManager>(); });
}
