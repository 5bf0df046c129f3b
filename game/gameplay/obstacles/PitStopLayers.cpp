#include "game/gameplay/obstacles/PitStopLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

void PitStopLayers::Apply() {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        Physics2D::IgnoreLayerCollision(Pipe(), layer, layer != PipeBall());
        Physics2D::IgnoreLayerCollision(PipeBall(), layer, layer != Pipe());
    }
}
