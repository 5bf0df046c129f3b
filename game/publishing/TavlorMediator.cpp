#include "game/publishing/TavlorMediator.h"

#include "engine/core/GameObject.h"

void TavlorMediator::Awake() { DontDestroyOnLoad(gameObject()); }
