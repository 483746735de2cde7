// The autopilot's way along the roads: never turning back on a road (a
// vehicle cannot turn on the spot), an address behind reached round the block.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "vehicles/RoadWay.h"

namespace
{
/// One block: a street A-M-B in front (z 0), a back street D-C (z -20), two cross streets.
RoadGraph Block()
{
    RoadGraph g;
    g.nodes = {{"A", {0, 0, 0}, {"M", "D"}},    {"M", {20, 0, 0}, {"A", "B"}}, {"B", {40, 0, 0}, {"M", "C"}},
               {"C", {40, 0, -20}, {"B", "D"}}, {"D", {0, 0, -20}, {"C", "A"}}};
    return g;
}

std::string Names(const RoadGraph& g, const std::vector<int>& path)
{
    std::string s;
    for (int i : path) s += g.nodes[static_cast<size_t>(i)].name;
    return s;
}

struct WayCase
{
    const char* name;
    glm::vec2 here, heading, goal;
    bool direct;
    const char* nodes;
};

class RoadWayRoute : public testing::TestWithParam<WayCase>
{
};
}

TEST_P(RoadWayRoute, FollowsTheRoadsTheWayTheVehicleFaces)
{
    const WayCase& c = GetParam();
    const RoadGraph g = Block();
    bool direct = true;
    std::string why;
    const std::vector<int> path = RoadWay::Route(g, c.here, c.heading, c.goal, direct, why);
    EXPECT_EQ(direct, c.direct);
    EXPECT_EQ(Names(g, path), c.nodes);
    EXPECT_EQ(why, "");
}

INSTANTIATE_TEST_SUITE_P(
    Block, RoadWayRoute,
    testing::Values(
        // Just ahead on the vehicle's own stretch of road.
        WayCase{"AheadOnTheSameStretch", {25, 0}, {1, 0}, {35, 1.5f}, true, ""},
        // Just behind: round the block, never a turn on the spot.
        WayCase{"BehindGoesRoundTheBlock", {25, 0}, {1, 0}, {10, 1.5f}, false, "BCDA"},
        WayCase{"BehindFacingTheOtherWay", {25, 0}, {-1, 0}, {35, 1.5f}, false, "MADCB"},
        // On the back street: the near corner first.
        WayCase{"OnTheBackStreet", {25, 0}, {1, 0}, {30, -21.5f}, false, "BC"},
        // Off the road a little, as from a parking spot beside it.
        WayCase{"FromBesideTheRoad", {5, 2.5f}, {1, 0}, {40, -10}, false, "MB"}),
    [](const testing::TestParamInfo<WayCase>& i) { return std::string(i.param.name); });

TEST(RoadWayRouteRefusal, ADeadEndRoadWithTheGoalBehindHasNoWay)
{
    RoadGraph g;
    g.nodes = {{"A", {0, 0, 0}, {"B"}}, {"B", {40, 0, 0}, {"A"}}};
    bool direct = true;
    std::string why;
    EXPECT_TRUE(RoadWay::Route(g, {30, 0}, {1, 0}, {5, 1}, direct, why).empty());
    EXPECT_FALSE(direct);
    EXPECT_EQ(why, "no way along the roads without turning back");
}

namespace
{
/// A straight street along z 0 from x 0 to 40 (its lanes 3 m each side) and a van standing in its north lane.
struct RoundCase
{
    const char* name;
    glm::vec2 from, to;
    size_t points;  ///< of the way made
};
class RoadWayRound : public testing::TestWithParam<RoundCase>
{
};

RoadGraph Street()
{
    RoadGraph g;
    g.nodes = {{"W", {0, 0, 0}, {"E"}}, {"E", {40, 0, 0}, {"W"}}};
    return g;
}
const RoadWay::Outline kVan{{20.0f, 1.2f}, {1.0f, 0.0f}, {2.3f, 1.0f}};
constexpr float kRoom = 1.1f;

/// Whether the stretch from `a` to `b` comes nearer the van than `room` (sampled every 5 cm).
bool Brushes(glm::vec2 a, glm::vec2 b, float room)
{
    for (float t = 0.0f; t <= 1.0f; t += 0.05f / std::max(glm::distance(a, b), 0.05f))
    {
        const glm::vec2 p = a + (b - a) * t - kVan.centre;
        if (std::abs(p.x) < kVan.half.x + room && std::abs(p.y) < kVan.half.y + room) return true;
    }
    return false;
}
}

TEST_P(RoadWayRound, AWayThroughAStandingVehicleGoesRoundItOnTheRoad)
{
    const RoundCase& c = GetParam();
    const std::vector<glm::vec2> way = RoadWay::AroundAll(Street(), {c.from, c.to}, {kVan}, kRoom);
    ASSERT_EQ(way.size(), c.points);
    EXPECT_EQ(way.front(), c.from);
    EXPECT_EQ(way.back(), c.to);
    for (size_t i = 1; i + 1 < way.size(); ++i)
    {
        EXPECT_LE(std::abs(way[i].y), 2.5f) << "a corner of the way round is off the road: " << way[i].x << ", " << way[i].y;
        EXPECT_LT(way[i].y, kVan.centre.y) << "round the side away from the kerb";
    }
    for (size_t i = 0; i + 1 < way.size(); ++i)
    {
        const bool endsNear = Brushes(way[i], way[i], kRoom) || Brushes(way[i + 1], way[i + 1], kRoom);
        if (!endsNear)
        {
            EXPECT_FALSE(Brushes(way[i], way[i + 1], kRoom - 0.01f)) << "stretch " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Street, RoadWayRound,
    testing::Values(
        // From the pavement past the van to a house along the north lane: round its south side.
        RoundCase{"FromThePavementPastIt", {2, 3.4f}, {32, 1.5f}, 4},
        // Along the middle line and back the other way.
        RoundCase{"AlongTheMiddle", {0, 0}, {40, 0}, 4},
        RoundCase{"TheOtherWay", {40, 0}, {0, 0}, 4},
        // Clear of it along the south lane: the way stays as it was.
        RoundCase{"ClearOfIt", {0, -1.5f}, {40, -1.5f}, 2},
        // A goal right beside it: there is no way round to there, so none is made.
        RoundCase{"ToAGoalBesideIt", {0, 0}, {20, -0.5f}, 2}),
    [](const testing::TestParamInfo<RoundCase>& i) { return std::string(i.param.name); });
