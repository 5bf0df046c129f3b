// The engine's testbed scene "demo": balls pour from a spout through a
// multiplier-looking gate and pins into a cup, a gauge fills with the balls
// caught, a button drops a handful more, and a rich text shows the coin icon.
// It exercises physics, shapes, trails, particles, animation, UI and text
// together, in the window and offscreen (`--scene demo`).
#pragma once

// Registers the scene under the name "demo" (idempotent).
void RegisterDemoScene();
