// Paths through authored points and the walk along them.
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "platform/scene/SplinePath.h"
#include "platform/scene/Time.h"
#include "support/SceneFixture.h"

namespace
{
// One row of the parameterised length test; the name becomes part of the generated test's name.
struct LengthCase
{
    const char* name;
    std::vector<glm::vec3> points;
    float length;
};

class SplineLength : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P(SplineLength, MeasuresTheCurveThroughItsPoints)
{
    const SplinePath path(GetParam().points);
    EXPECT_NEAR(path.Length(), GetParam().length, 1e-3f);
    EXPECT_NEAR(glm::distance(path.PositionAt(0.0f), GetParam().points.front()), 0.0f, 1e-4f);
    // Asking for the full length must land on the last authored point. With a single point both
    // ends are that point and the length is 0.
    EXPECT_NEAR(glm::distance(path.PositionAt(path.Length()), GetParam().points.back()), 0.0f, 1e-4f);
}

// The expected lengths can be worked out by hand: (3, 0, 4) and (0, 3, 4) are both sides of a
// 3-4-5 triangle. The generator at the end names each case, so names must be unique and contain
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Straight, SplineLength,
    ::testing::Values(LengthCase{"TwoPoints345", {{0, 0, 0}, {3, 0, 4}}, 5.0f},
                      LengthCase{"EvenlySpacedInLine", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}}, 6.0f},
                      LengthCase{"Sloped", {{1, 0, 1}, {1, 3, 5}}, 5.0f},
                      LengthCase{"OnePoint", {{2, 0, 2}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplinePath, ACurveThroughACornerIsNoShorterThanItsLegsAndBulgesLittle)
{
    // Any way through the points in order is at least as long as the straight legs between them.
    const SplinePath path({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    // The legs are 4 + 4 = 8, and the upper bound allows the rounded corner a tenth more.
    EXPECT_GE(path.Length(), 8.0f);
    EXPECT_LT(path.Length(), 8.8f);
    // It still passes through the corner's point.
    float nearest = 1e9f;
    // Samples lie 1 cm apart along the curve, so one falls within about 5 mm of the corner, well
    // inside the 2 cm allowed.
    for (float d = 0; d <= path.Length(); d += 0.01f) nearest = std::min(nearest, glm::distance(path.PositionAt(d), {4, 0, 0}));
    EXPECT_LT(nearest, 0.02f);
}

TEST(SplinePath, PositionsAlongAStraightPathAreTheDistanceWalked)
{
    const SplinePath path({{0, 0, 0}, {10, 0, 0}});
    // The argument is a distance along the path, not a fraction from 0 to 1.
    EXPECT_NEAR(path.PositionAt(2.5f).x, 2.5f, 1e-4f);
    EXPECT_NEAR(path.PositionAt(-1.0f).x, 0.0f, 1e-4f) << "clamped to the start";
    EXPECT_NEAR(path.PositionAt(20.0f).x, 10.0f, 1e-4f) << "clamped to the end";
    EXPECT_NEAR(path.TangentAt(5.0f).x, 1.0f, 1e-4f);
}

/// Counts the walk's completions.
struct CompletionCounter : Component
{
    // Starts at zero for every test and is never reset, so a second report would show as 2.
    int count = 0;
    void Done() { ++count; }
};

class SplineWalk : public SceneFixture
{
protected:
    SplineWalk()
    {
        auto& holder = scene->CreateObject("Paths");
        container = &holder.AddComponent<SplineContainer>();
        // Path 0 is 10 m along +x, path 1 is 6 m along -z, and path 2 turns two right-angled
        // corners. All start at the origin.
        container->paths.emplace_back(std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 0}});
        container->paths.emplace_back(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, -6}});
        container->paths.emplace_back(std::vector<glm::vec3>{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}});
        auto& walker = scene->CreateObject("Walker");
        walk = &walker.AddComponent<SplineAnimate>();
        walk->speed = 2.0f;
        walk->SetContainer(container);
        counter = &walker.AddComponent<CompletionCounter>();
        walk->completed.Subscribe(counter, &CompletionCounter::Done);
        // At 2 m/s a frame of 0.05 s moves the walker 0.1 m, the step on which the tolerances
        // below are based.
        frameTime = 0.05;
    }
    glm::vec3 At() const { return walk->transform().position(); }
    SplineContainer* container = nullptr;
    SplineAnimate* walk = nullptr;
    CompletionCounter* counter = nullptr;
};
}

TEST_F(SplineWalk, WalksAtItsSpeedAndReportsCompletionOnceAtTheEnd)
{
    ASSERT_TRUE(walk->Play());
    StepSeconds(2.5);  // 5 m of 10
    // The tolerance is slightly more than one frame's step, so being a frame early or late is
    // accepted.
    EXPECT_NEAR(At().x, 5.0f, 0.11f);
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(walk->isPlaying());
    StepSeconds(2.4);  // 9.8 m: not there yet
    EXPECT_EQ(counter->count, 0);
    // 5.1 s would be 10.2 m, past the end of the 10 m path.
    StepSeconds(0.2);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_NEAR(At().x, 10.0f, 1e-4f) << "it stops on the end, not beyond";
    StepSeconds(2.0);
    EXPECT_EQ(counter->count, 1) << "completion is reported once";
}

TEST_F(SplineWalk, KeepsAConstantSpeedRoundCornersAndFacesTheWayItGoes)
{
    ASSERT_TRUE(container->SetMainPath(2));
    ASSERT_TRUE(walk->Play());
    const float length = walk->path().Length();
    // Read after Play, which places the walker at the start of its path, so the first measured
    // step begins there.
    glm::vec3 last = At();
    float walked = 0.0f;
    while (walk->isPlaying())
    {
        Step();
        const glm::vec3 now = At();
        const float step = glm::distance(now, last);
        // The final step is left out because it may be cut short by the end of the path.
        if (walk->isPlaying())
        {
            // The distance is a straight chord, slightly shorter than the arc walked round a
            // corner, hence the small allowance.
            EXPECT_NEAR(step, 0.1f, 0.004f) << "at " << walked << " m";
        }
        // Normalising an almost zero vector would give a meaningless direction.
        if (step > 1e-4f)
        {
            // +z is forward: the facing follows the direction of travel.
            const glm::vec3 dir = glm::normalize(now - last);
            // 0.95 allows about 18 degrees, since the chord between two frames lags behind the
            // facing at the newer one.
            EXPECT_GT(glm::dot(walk->transform().forward(), dir), 0.95f);
        }
        walked += step;
        last = now;
    }
    EXPECT_NEAR(walked, length, 0.05f);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(SplineWalk, PlayFollowsTheMainPathOfThatMomentAndStartsOver)
{
    ASSERT_TRUE(container->SetMainPath(1));
    ASSERT_TRUE(walk->Play());
    // Changing the main path after Play must not redirect a walk already under way: one second at
    // 2 m/s still leads to z = -2.
    ASSERT_TRUE(container->SetMainPath(0));  // a later walker's path
    StepSeconds(1.0);
    EXPECT_NEAR(At().z, -2.0f, 0.11f) << "still on the path it started on";
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
    ASSERT_TRUE(walk->Play());
    EXPECT_NEAR(glm::length(At()), 0.0f, 1e-4f) << "Play starts over from the beginning";
    EXPECT_FALSE(container->SetMainPath(3)) << "no such path";
    // The refused index leaves the previous choice in place.
    EXPECT_EQ(container->mainPathIndex(), 0);
}

TEST_F(SplineWalk, StandsStillWhileHeldOrWhileGameTimeStands)
{
    ASSERT_TRUE(walk->Play());
    StepSeconds(1.0);
    const float x = At().x;
    walk->hold = true;
    // Ten seconds would cover 20 m, twice the path, if holding did not stop the walk.
    StepSeconds(10.0);
    EXPECT_FLOAT_EQ(At().x, x);
    EXPECT_EQ(counter->count, 0) << "a held walk does not end";
    walk->hold = false;
    Time::SetTimeScale(0.0f);
    StepSeconds(10.0);
    EXPECT_FLOAT_EQ(At().x, x);
    Time::SetTimeScale(1.0f);
    // 2 m from before the hold plus 8 m now make exactly the 10 m path, so neither standstill used
    // up any of it.
    StepSeconds(4.0);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(SplineWalk, WithoutAPathPlayIsRefused)
{
    walk->SetContainer(nullptr);
    EXPECT_FALSE(walk->Play());
    // A container without paths is refused just like having no container.
    container->paths.clear();
    walk->SetContainer(container);
    EXPECT_FALSE(walk->Play());
    EXPECT_FALSE(walk->isPlaying());
}

TEST_F(SplineWalk, AnUnsubscribedHandlerIsNotCalled)
{
    walk->completed.Unsubscribe(counter);
    ASSERT_TRUE(walk->Play());
    // Long enough for the 5 s walk to finish, so the end is reached with no one listening.
    StepSeconds(6.0);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(walk->completed.Count(), 0u);
}
