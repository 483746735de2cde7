#include <gtest/gtest.h>

#include "platform/render/TrailRenderer.h"
#include "support/SceneFixture.h"

class TrailRendererTest : public SceneFixture
{
protected:
    TrailRenderer& Make()
    {
        SceneObject& o = scene->CreateObject("Wheel");
        TrailRenderer& t = o.AddComponent<TrailRenderer>();
        t.minVertexDistance = 0.1f;
        t.time = 1.0f;
        return t;
    }
};

TEST_F(TrailRendererTest, LaysAPointEachMinimumDistanceAndDropsOldOnes)
{
    TrailRenderer& t = Make();
    // Steps of 0.04 m: a point at 0, then at the first position ≥ 0.1 m from the last.
    struct Case { double now; float x; size_t points; float lastX; } cases[] = {
        {0.0, 0.00f, 1, 0.00f}, {0.1, 0.04f, 1, 0.00f}, {0.2, 0.08f, 1, 0.00f}, {0.3, 0.12f, 2, 0.12f},
        {0.4, 0.16f, 2, 0.12f}, {0.5, 0.20f, 2, 0.12f}, {0.6, 0.24f, 3, 0.24f},
        // at 1.0 s the first point (born at 0) has lived `time` and goes
        {1.0, 0.24f, 2, 0.24f}, {1.3, 0.24f, 1, 0.24f}, {1.6, 0.24f, 1, 0.24f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.now);
        t.transform().SetPosition({c.x, 0, 0});
        t.Advance(c.now);
        ASSERT_EQ(t.Points().size(), c.points);
        EXPECT_NEAR(t.Points().back().position.x, c.lastX, 1e-6f);
    }
}

TEST_F(TrailRendererTest, NotEmittingLaysNothingAndOldPointsStillFade)
{
    TrailRenderer& t = Make();
    t.Advance(0.0);
    t.transform().SetPosition({1, 0, 0});
    t.Advance(0.5);
    ASSERT_EQ(t.Points().size(), 2u);
    t.emitting = false;
    t.transform().SetPosition({2, 0, 0});
    t.Advance(0.6);
    EXPECT_EQ(t.Points().size(), 2u);
    t.Advance(1.2);
    EXPECT_EQ(t.Points().size(), 1u);
    t.Clear();
    EXPECT_TRUE(t.Points().empty());
}

TEST_F(TrailRendererTest, FollowsTheObjectInGameTime)
{
    TrailRenderer& t = Make();
    for (int i = 0; i < 30; ++i)
    {
        t.transform().SetPosition({0.06f * i, 0, 0});
        Step();
    }
    // 0.06 m steps against 0.1 m: every second frame lays a point; all are younger than 1 s.
    EXPECT_EQ(t.Points().size(), 15u);
}
