#pragma once
#include <cstdint>

/// A small seeded noise generator for sound synthesis: the same seed gives
/// the same sound on every run and machine.
class WhiteNoise
{
public:
    explicit WhiteNoise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    /// Next value, uniform in [-1, 1).
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    /// Next value, uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    uint32_t state;
};
