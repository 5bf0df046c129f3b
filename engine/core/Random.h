// Random numbers. The game draws from one global uniform source and never
// seeds it; tools and tests may seed it (--seed) so a run can be replayed.
#pragma once
#include <cstdint>

// A small, fast generator with a fixed algorithm (xoshiro128**), so that a
// seed gives the same sequence on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [min, max), the upper end excluded; min when max <= min.
    int Range(int min, int max);
    // Like a seedable system generator: Next() in [0, 2^31-1), NextDouble() in [0, 1).
    int Next();
    int Next(int min, int max) { return Range(min, max); }
    double NextDouble();

private:
    uint32_t m_S[4];
};

// The one global source.
class Random {
public:
    static float value() { return Gen().Value(); }
    static float Range(float min, float max) { return Gen().Range(min, max); }
    static int Range(int min, int max) { return Gen().Range(min, max); }
    // Only tools and tests seed the global source.
    static void InitState(uint64_t seed) { Gen().Seed(seed); }
    static RandomGenerator& Gen();
};
