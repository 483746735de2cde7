/*
 * Draws numbers from the shared Random generator and checks their bounds, their spread and their
 * repeatability. Tests that depend on the sequence set a seed first, since the generator keeps its
 * state between calls.
 */
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random/Random.h"

namespace
{
// Enough draws that missing one of 13 values, or the outer 1% of a range, is practically
// impossible.
constexpr int draws = 20000;
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachEveryValue)
{
    struct Case
    {
        int min, maxExclusive;
    };
    const Case cases[] = {{0, 2}, {0, 10}, {-5, 3}, {7, 8}, {-3, -1}, {1000, 1013}};
    Random::SetSeed(99);
    for (const Case& c : cases)
    {
        std::map<int, int> seen;
        for (int i = 0; i < draws; ++i)
        {
            int v = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            ++seen[v];
        }
        // Each value passed the bounds above, so a full count of distinct keys means none was
        // missed: {-5, 3} must give the 8 values -5 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min) << c.min << ".." << c.maxExclusive;
    }
}

TEST(Random, AnEmptyIntegerRangeGivesItsMinimum)
{
    // For the reversed pair {4, 1} the result is the first argument, 4, not the smaller one.
    const int cases[][2] = {{4, 4}, {4, 1}, {-2, -2}};
    for (auto& c : cases)
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(c[0], c[1]), c[0]);
}

TEST(Random, FloatRangesStayInsideBothEnds)
{
    struct Case
    {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {10.0f, 10.5f}, {3.0f, 3.0f}, {5.0f, 1.0f}};
    Random::SetSeed(7);
    for (const Case& c : cases)
    {
        // Unlike the integer form, a reversed float range such as {5, 1} is drawn from between its
        // ends.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // The extremes start crossed over, so the first draw replaces both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < draws; ++i)
        {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws spread over the whole range: the extremes come within 1% of the ends.
        EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f);
        EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f);
    }
}

TEST(Random, TheSameSeedGivesTheSameRun)
{
    auto run = [](uint32_t seed) {
        Random::SetSeed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i)
        {
            // Mixing both overloads checks that one seed governs them together; integers below
            // 1000 are exact as floats.
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
        }
        return out;
    };
    const auto a = run(42);
    // Seed still gives 42 after 100 draws: it reports the starting seed, not the advancing state.
    EXPECT_EQ(Random::Seed(), 42u);
    EXPECT_EQ(run(42), a);
    EXPECT_NE(run(43), a);
}
