#include "game/publishing/TavlorMediator.h"

#include "engine/core/GameObject.h"

void TavlorMediator::Awake() {
    DontDestroyOnLoad(gameObject());
    Tavlor::StartServices();  // the start scene is being built: the services start next frame
}
