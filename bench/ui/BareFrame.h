// The render bench's bare frame (bench/render: 2000 lit spheres in one
// SDL_RenderGeometry call and 50 texts the plain SDL_ttf way, 540x960 on the
// software renderer), run here so the UI's figures stand beside it from one run.
#pragma once

// Seconds per bare frame, measured over at least `minSeconds`.
double MeasureBareFrame(double minSeconds);
