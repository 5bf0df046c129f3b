// Puts the mesh batchers into "game_01": a RuntimeStaticBatchingManager
// that waits (executeOnStart off) until the level is built and its static
// geometry handed over, and a RuntimeDynamicBatchingController. Call once at
// start, before the first scene is built; `enabled` false (`--batching off`)
// switches both off for comparison.
#pragma once

class BatchingScenes {
public:
    static void Register(bool enabled = true);
};
