// The bike in the street as the autopilot rides it: round the van standing
// on its spot, short of someone in its way, and standing still in a drop-off
// point once stopped (its springs settling do not count as rolling).
#include <limits>

#include "DeliveryFixture.h"

namespace
{
class RidingScenario : public DeliveryFixture
{
};
}

TEST_F(RidingScenario, TheBikeIsRiddenRoundTheVanStandingInTheStreetThereAndBack)
{
    // From the bike's place on the pavement to a house further along the
    // street than the van on its spot, on to the street's far end, and round
    // the block back to the shop's end point beside the van: always with room
    // between the two.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NE(PackFirstOrder(), nullptr);
    LoadAndBoardBike();
    SceneObject& van = Find("Town/Van");
    SceneObject& bike = Find("Town/Bike");
    RoadWay::Outline vanOutline, bikeOutline;
    ASSERT_TRUE(RoadWay::OutlineOf(van, vanOutline));
    ASSERT_TRUE(RoadWay::OutlineOf(bike, bikeOutline));
    // The room between the bike's middle line and the van's sides, less half the bike's width.
    float room = std::numeric_limits<float>::max();
    auto measure = [&] {
        const glm::vec2 d = glm::vec2(bike.transform.position().x, bike.transform.position().z) - vanOutline.centre;
        const glm::vec2 local(glm::dot(d, vanOutline.axis), glm::dot(d, glm::vec2(-vanOutline.axis.y, vanOutline.axis.x)));
        const glm::vec2 out = glm::max(glm::abs(local) - vanOutline.half, glm::vec2(0.0f));
        room = std::min(room, glm::length(out) - bikeOutline.half.y);
    };
    const glm::vec3 vanAt = van.transform.position();
    for (const char* to : {"Town/DropOffs/3", "Town/DropOffs/12", "Town/EndPoint"})
    {
        ASSERT_TRUE(::RideTo(*scene, to, 180.0, measure)) << to;
        EXPECT_LT(glm::distance(van.transform.position(), vanAt), 0.005f) << "the van was pushed on the way to " << to;
    }
    EXPECT_GT(room, 0.3f) << "metres between the bike and the van at the closest";
}

TEST_F(RidingScenario, TheBikeLeftStandingInADropOffPointCountsAsStoppedTheWholeTime)
{
    // Stopped and let go, the bike settles on its springs: it must read as
    // standing still throughout, or the drop-off takes its action away.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    NewOrderBox* parcel = PackFirstOrder();
    ASSERT_NE(parcel, nullptr);
    ASSERT_NE(parcel->boxDestination, nullptr);
    const int house = parcel->boxDestination->destinationObject->houseNo;
    LoadAndBoardBike();
    auto* speed = Find("Town/Bike").GetComponent<IGetCurrentSpeed>();
    ASSERT_NE(speed, nullptr);
    // Every house on the way along the street from the shop, then the order's own.
    std::vector<int> houses;
    for (int h : {1, 5, 2})
        if (h != house) houses.push_back(h);
    houses.push_back(house);
    for (int h : houses)
    {
        const std::string drop = "Town/DropOffs/" + std::to_string(h);
        ASSERT_TRUE(::RideTo(*scene, drop, 180.0)) << drop;
        float most = 0.0f;
        int withoutAction = 0;
        for (int i = 0; i < 180; ++i)
        {
            scene->Frame(1.0 / 60.0);
            most = std::max(most, std::abs(speed->GetSpeedKmph()));
            withoutAction += h == house && !VehicleActionShown() ? 1 : 0;
        }
        EXPECT_LE(most, 0.1f) << "the bike's speed value, standing 3 s at " << drop;
        EXPECT_EQ(withoutAction, 0) << "frames of the 3 s in the order's own drop-off without the action";
    }
}

TEST_F(RidingScenario, TheBikeWaitsShortOfSomeoneStandingInItsWayAndRidesOnOnceTheyHaveGone)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.5);
    ASSERT_NE(PackFirstOrder(), nullptr);
    LoadAndBoardBike();
    VehicleTuning tuning;
    std::string error;
    ASSERT_TRUE(VehicleTuning::Load(VehicleTuning::DefaultFile(), tuning, error)) << error;
    SceneObject& bike = Find("Town/Bike");
    RoadAutopilot pilot(VehiclesScene::Roads(tuning), bike, Find("Town/DropOffs/8"),
                        scene->FindObjectOfType<VehicleManager>()->Standing());
    pilot.giveWayTo = LayerMask(1u << SceneLayers::Pedestrian);
    ASSERT_EQ(pilot.Tick(*scene), RoadAutopilot::Status::Running);
    // Someone standing on the way, 14 m along it.
    const std::vector<glm::vec2>& way = pilot.Way();
    glm::vec2 at = way.back();
    for (size_t i = 1, walked = 0; i < way.size(); ++i)
    {
        const float l = glm::distance(way[i - 1], way[i]);
        if (walked + l >= 14.0f)
        {
            at = way[i - 1] + (way[i] - way[i - 1]) * ((14.0f - walked) / l);
            break;
        }
        walked += l;
    }
    SceneObject& someone = scene->CreateObject("StandInPedestrian");
    someone.layer = SceneLayers::Pedestrian;
    someone.transform.SetPosition({at.x, 0.85f, at.y});
    someone.AddComponent<BoxCollider>(glm::vec3(0.5f, 1.7f, 0.4f));
    auto ride = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        {
            const RoadAutopilot::Status st = pilot.Tick(*scene);
            if (st != RoadAutopilot::Status::Running) return st;
            scene->Frame(1.0 / 60.0);
        }
        return RoadAutopilot::Status::Running;
    };
    ASSERT_EQ(ride(10.0), RoadAutopilot::Status::Running) << pilot.failure << ": still waiting after 10 s";
    RoadWay::Outline outline;
    ASSERT_TRUE(RoadWay::OutlineOf(bike, outline));
    const float gap = glm::distance(glm::vec2(bike.transform.position().x, bike.transform.position().z), at) - outline.half.x;
    EXPECT_GT(gap, 1.5f) << "metres between the bike's nose and the one standing in its way";
    EXPECT_LT(gap, 6.0f) << "it rode up to them first";
    EXPECT_LT(glm::length(bike.GetComponent<Rigidbody>()->velocity()), 0.2f) << "and waits at rest";
    someone.SetActive(false);
    EXPECT_EQ(ride(60.0), RoadAutopilot::Status::Arrived) << pilot.failure;
}
