#include "game/level/LevelScenes.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/level/LevelCameraFit.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelManager.h"

void LevelScenes::Register() {
    // The camera first: the level manager measures the screen's edge with it.
    GameScenes::AddGameContributor(CameraContributor, [] {
        LevelCameraConfig framing;
        float width = 15.f;
        if (const LevelCatalogue* catalogue = LevelCatalogue::Shared()) {
            framing = catalogue->m_Camera;
            width = catalogue->m_levelData.Width;
        }
        LevelCameraFit::CreateCamera(width, framing.WidthMargin, framing.MinHalfHeight);
    });
    GameScenes::AddGameContributor(LevelManagerContributor,
                                   [] { GameObject::Create("LevelManager")->AddComponent<LevelManager>(); });
}
