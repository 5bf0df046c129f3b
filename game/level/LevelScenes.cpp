#include "game/level/LevelScenes.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/gameplay/AnimCamera.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"
#include "game/level/ThemeManager.h"

void LevelScenes::Register() {
    // The camera rig first: the level manager measures the screen's edge with its camera.
    GameScenes::AddGameContributor(CameraContributor, [] {
        LevelCameraConfig framing;
        float width = 15.f;
        if (const LevelCatalogue* catalogue = LevelCatalogue::Shared()) {
            framing = catalogue->m_Camera;
            width = catalogue->m_levelData.Width;
        }
        AnimCamera::CreateRig(width, framing.WidthMargin, framing.MinHalfHeight);
    });
    GameScenes::AddGameContributor(LevelManagerContributor,
                                   [] { GameObject::Create("LevelManager")->AddComponent<LevelManager>(); });
    // After the camera, whose background it colours and behind which it
    // hangs the background plane.
    GameScenes::AddGameContributor(ThemeManagerContributor, [] { ThemeManager::Create(); });
}
