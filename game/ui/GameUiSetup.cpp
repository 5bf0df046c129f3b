#include "game/ui/GameUiSetup.h"

#include "game/core/GameScenes.h"
#include "game/ui/LevelEndOverlay.h"

void GameUiSetup::Register() {
    GameScenes::AddGameContributor(LevelEndContributor, [] { LevelEndOverlay::Create(); });
}
