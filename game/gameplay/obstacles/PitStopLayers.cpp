#include "game/gameplay/obstacles/PitStopLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

void PitStopLayers::Apply() {
    // Each change re-filters the world's fixtures: only what differs is set.
    auto set = [](int a, int b, bool ignore) {
        if (Physics2D::GetIgnoreLayerCollision(a, b) != ignore) Physics2D::IgnoreLayerCollision(a, b, ignore);
    };
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        set(Pipe(), layer, layer != PipeBall());
        set(PipeBall(), layer, layer != Pipe());
    }
}
