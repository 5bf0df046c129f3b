#include "game/gameplay/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace {
// Perlin's reference permutation of 0..255.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + y) & 255]; }

// Quintic fade 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at
// the lattice, so the noise has no visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

// The dot product of the offset (x, y) with one of eight gradients: the four
// diagonals and the four axes, each of length sqrt(2).
float Gradient(int hash, float x, float y) {
    constexpr float kAxis = 1.41421356f;
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return kAxis * x;
        case 5: return -kAxis * x;
        case 6: return kAxis * y;
        default: return -kAxis * y;
    }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float PerlinNoise::Noise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    const float n00 = Gradient(Hash(xi, yi), dx, dy);
    const float n10 = Gradient(Hash(xi + 1, yi), dx - 1.f, dy);
    const float n01 = Gradient(Hash(xi, yi + 1), dx, dy - 1.f);
    const float n11 = Gradient(Hash(xi + 1, yi + 1), dx - 1.f, dy - 1.f);
    // With gradients of length sqrt(2) the raw value stays within [-1, 1].
    const float n = Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v);
    const float out = (n + 1.f) * 0.5f;
    return out < 0.f ? 0.f : (out > 1.f ? 1.f : out);
}
