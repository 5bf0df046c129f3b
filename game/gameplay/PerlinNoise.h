// Two-dimensional Perlin noise: smooth, repeatable pseudo-random values over
// the plane, used where a motion must wander without jumping (the camera
// shake). Gradient noise on a unit lattice with the classic 256-entry
// permutation, quintic fade; it tiles every 256 units.
#pragma once

class PerlinNoise {
public:
    // Noise at (x, y) in [0, 1]: 0.5 at every lattice point, changing
    // smoothly in between (a shift of 0.01 moves it by about 0.01 at most).
    static float Noise(float x, float y);
};
