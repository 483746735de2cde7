#pragma once
#include <cstdint>

/// The run's random numbers: one generator seeded once for the whole run
/// (the --seed option), so a run with the same seed and the same input is the
/// same run. The sequence is the same on every platform. Main thread only.
class Random
{
public:
    /// Restarts the generator from the seed.
    static void SetSeed(uint32_t seed);
    /// The seed the generator was last started from.
    static uint32_t Seed();
    /// A whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A number in [min, max], both ends included (also when max < min).
    static float Range(float min, float max);
    /// A number in [0, 1], both ends included.
    static float Value();

    static constexpr uint32_t defaultSeed = 12345;
};
