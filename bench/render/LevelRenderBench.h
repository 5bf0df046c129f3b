// The level scene of bench/render: a real level of the game drawn with its
// fixed geometry in static batches and shape by shape, side by side.
#pragma once

void RegisterLevelRenderBenches();
// Prints the figures (after the benchmarks ran).
void PrintLevelRenderFigures();
