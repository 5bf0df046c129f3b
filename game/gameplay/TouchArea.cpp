#include "game/gameplay/TouchArea.h"

void TouchArea::Update() {
    // Raised from the pointer's world point once the physics point query lands.
}
