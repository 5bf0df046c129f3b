// A PNG chart of a balance study: win rate per level as bars (left axis,
// percent) and mean stars per level as a line (right axis, 0-3), drawn with
// the game's own offscreen renderer.
#pragma once
#include <string>
#include <vector>

#include "tools/balance/BalanceStats.h"

namespace BalanceChart {
// Writes the chart to `path`; false with one error line naming what failed.
bool Write(const std::vector<LevelStats>& levels, const std::string& title, const std::string& path, std::string& error);
}  // namespace BalanceChart
