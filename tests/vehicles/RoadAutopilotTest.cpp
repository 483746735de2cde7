// The autopilot's way along the roads: never turning back on a road (a
// vehicle cannot turn on the spot), an address behind reached round the block.
#include <gtest/gtest.h>

#include "vehicles/RoadAutopilot.h"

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

class RoadAutopilotRoute : public testing::TestWithParam<WayCase>
{
};
}

TEST_P(RoadAutopilotRoute, FollowsTheRoadsTheWayTheVehicleFaces)
{
    const WayCase& c = GetParam();
    const RoadGraph g = Block();
    bool direct = true;
    std::string why;
    const std::vector<int> path = RoadAutopilot::Route(g, c.here, c.heading, c.goal, direct, why);
    EXPECT_EQ(direct, c.direct);
    EXPECT_EQ(Names(g, path), c.nodes);
    EXPECT_EQ(why, "");
}

INSTANTIATE_TEST_SUITE_P(
    Block, RoadAutopilotRoute,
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

TEST(RoadAutopilotRouteRefusal, ADeadEndRoadWithTheGoalBehindHasNoWay)
{
    RoadGraph g;
    g.nodes = {{"A", {0, 0, 0}, {"B"}}, {"B", {40, 0, 0}, {"A"}}};
    bool direct = true;
    std::string why;
    EXPECT_TRUE(RoadAutopilot::Route(g, {30, 0}, {1, 0}, {5, 1}, direct, why).empty());
    EXPECT_FALSE(direct);
    EXPECT_EQ(why, "no way along the roads without turning back");
}
