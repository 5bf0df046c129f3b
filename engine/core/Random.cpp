/*
 * Expands a 64-bit seed into four 32-bit state words and steps them to produce numbers. Every draw
 * passes through NextU32 and advances the state, so a replay needs the same seed and the same
 * order of calls.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    m_S[0] = static_cast<uint32_t>(a);
    m_S[1] = static_cast<uint32_t>(a >> 32);
    m_S[2] = static_cast<uint32_t>(b);
    m_S[3] = static_cast<uint32_t>(b >> 32);
    // A zero state would only ever produce zeros.
    if ((m_S[0] | m_S[1] | m_S[2] | m_S[3]) == 0) m_S[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
    uint32_t result = Rotl(m_S[1] * 5, 7) * 9;
    uint32_t t = m_S[1] << 9;
    m_S[2] ^= m_S[0];
    m_S[3] ^= m_S[1];
    m_S[1] ^= m_S[2];
    m_S[0] ^= m_S[3];
    m_S[2] ^= t;
    m_S[3] = Rotl(m_S[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.f;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can exceed an int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw unbiased.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // With span 6 the limit is 4294967292, a multiple of 6; the top four values are redrawn, so
    // each remainder is equally likely.
    uint32_t r;
    do { r = NextU32(); } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

int RandomGenerator::Next() { return static_cast<int>(NextU32() % 2147483647u); }

// 27 bits over 2^27, so 1 is never reached.
double RandomGenerator::NextDouble() { return static_cast<double>(NextU32() >> 5) * (1.0 / 134217728.0); }

RandomGenerator& Random::Gen() {
    static RandomGenerator gen(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
