/*
 * Produces repeatable pseudo-random numbers from one generator shared by the whole process.
 * SetSeed fills its four state words, Next advances them and returns 32 bits, and Value and the
 * two Range functions shape those bits. All callers draw from the same sequence, so one extra or
 * missing draw shifts the results that follow.
 */
#include "platform/random/Random.h"

namespace
{
// xoshiro128** state, filled from the seed by splitmix32 steps.
struct Generator
{
    uint32_t seed = Random::defaultSeed;
    uint32_t s[4] = {};
    bool seeded = false;
};

Generator& Gen()
{
    static Generator g;
    return g;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& x)
{
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

void Start(Generator& g, uint32_t seed)
{
    g.seed = seed;
    uint32_t x = seed;
    for (uint32_t& w : g.s) w = SplitMix(x);
    // An all-zero state would stay zero through the shifts and xors in Next, so one bit is forced
    // on.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
    g.seeded = true;
}

uint32_t Next()
{
    Generator& g = Gen();
    // A draw before any SetSeed starts from the default seed, which Seed() already reports.
    if (!g.seeded) Start(g, g.seed);
    uint32_t* s = g.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}
}

void Random::SetSeed(uint32_t seed) { Start(Gen(), seed); }

uint32_t Random::Seed() { return Gen().seed; }

int Random::Range(int min, int maxExclusive)
{
    // An empty range consumes no draw, so the sequence does not move.
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // With span 10, 2^32 % 10 is 6, so the limit is 4294967290 and the six values from there up
    // are redrawn.
    do
        r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    const uint32_t bits = Next() >> 8;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max)
{
    const double u = Value();
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u;
    float f = static_cast<float>(v);
    // Guard the ends against rounding past them.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    if (f < lo) f = lo;
    if (f > hi) f = hi;
    return f;
}
