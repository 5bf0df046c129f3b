// The pachinko ending of the final bucket.
#pragma once

struct PachinkoEndingConfig {
    bool UsePachinkoEnding = false;
    bool RemoveObstacles = false;
    bool ShowFSBeforeEnd = false;
};
