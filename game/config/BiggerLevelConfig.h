// The wide-level variant: wide level data, and the cup's ball-count label lower.
#pragma once

struct BiggerLevelConfig {
    bool IsEnabled = false;
};
