// People on the town's pavements, as the game builds them.
#include "WorldFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "player/FPS_Movement.h"
#include "pools/NpcController.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"

namespace
{
class Pedestrians : public WorldFixture
{
protected:
    SplineContainer& Paths() { return *Find("Town/Walkways").GetComponent<SplineContainer>(); }
    PoolingManager& Pool() { return *PoolingManager::Instance.Get(); }
    /// Sends a free pedestrian along path `index` now, as a release does.
    SceneObject& Release(int index)
    {
        SceneObject* npc = nullptr;
        for (int i = 0; i < 100 && !npc; ++i) npc = Pool().GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc);
        EXPECT_NE(npc, nullptr);
        auto* walk = npc->GetComponent<NpcController>()->splineAnimate.Get();
        walk->SetContainer(&Paths());
        Paths().SetMainPath(index);
        npc->SetActive(true);
        return *npc;
    }
    void PlacePlayer(const glm::vec3& p)
    {
        auto& body = Find("Player");
        auto* cc = body.GetComponent<CharacterController>();
        cc->SetEnabled(false);
        body.transform.SetPosition(p);
        cc->SetEnabled(true);
    }
};
}

TEST_F(Pedestrians, TheirCountNeverExceedsThePoolAndTheyComeBackThroughIt)
{
    Start(1.5);  // past the pool's and the release loop's start-up lines
    ASSERT_NE(PoolingManager::Instance.Get(), nullptr);
    ASSERT_NE(NpcManager::instance.Get(), nullptr);
    const int size = static_cast<int>(Pool().Find(PoolName::Npc)->size());
    int most = 0;
    // Ten game minutes at a coarse frame, long enough for every pedestrian to go out and come back.
    for (int i = 0; i < 600 * 20; ++i)
    {
        scene->Frame(1.0 / 20.0);
        const int active = Pool().InUseCount(PoolName::Npc);
        ASSERT_LE(active, size);
        most = std::max(most, active);
    }
    const NpcManager& npcs = *NpcManager::instance.Get();
    EXPECT_GE(most, size - 2) << "the street fills up to about the pool's size";
    EXPECT_GT(npcs.releases - npcs.skipped, size * 2) << "pedestrians came back and went out again";
    EXPECT_EQ(Find("Managers/PoolingManager/Npc").transform.children().size(), static_cast<size_t>(size))
        << "the pool never grows";
}

TEST_F(Pedestrians, EveryPathKeepsToTheGroundAndClearOfWallsLampsAndParkedVehicles)
{
    Start(0.1);
    const float radius = 0.3f;
    const glm::vec3 van = Find("Town/VanParking").transform.position();
    const glm::vec3 bike = Find("Town/BikeParking").transform.position();
    const LayerMask walls(1u << SceneLayers::Wall);
    ASSERT_GE(Paths().Count(), 4);
    int crossings = 0;
    for (int i = 0; i < Paths().Count(); ++i)
    {
        const SplinePath& path = Paths().paths[static_cast<size_t>(i)];
        bool onRoad = false;
        for (float d = 0.0f; d <= path.Length(); d += 0.25f)
        {
            const glm::vec3 p = path.PositionAt(d);
            SCOPED_TRACE("path " + std::to_string(i) + " at " + std::to_string(d) + " m");
            // Its body (a 0.3 m radius from the ankles to above the head) overlaps no wall.
            for (float y : {0.35f, 1.0f, 1.6f}) ASSERT_FALSE(Physics::CheckSphere(p + glm::vec3(0, y, 0), radius, walls));
            // Its feet are on the pavement or, on a crossing, the road beneath (the
            // kerb's 0.15 m step is taken as a ramp).
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, hit, 2.0f, SceneLayers::GroundMask()));
            const std::string under = hit.collider->gameObject().Path();
            ASSERT_TRUE(under == "Town/PavementNear" || under == "Town/PavementFar" || under == "Town/Road") << under;
            ASSERT_NEAR(under == "Town/Road" ? kStreetTop : kFloorTop, p.y, 0.16f);
            // Clear of where the van and the bike stand, both along the street
            // (a van's 5.2 x 2.2 m, a bike's 2 x 0.7 m footprint, and the body's radius).
            ASSERT_TRUE(std::abs(p.x - van.x) > 2.6f + radius || std::abs(p.z - van.z) > 1.1f + radius);
            ASSERT_TRUE(std::abs(p.x - bike.x) > 1.0f + radius || std::abs(p.z - bike.z) > 0.35f + radius);
            onRoad = onRoad || (p.z < -7.6f && p.z > -12.9f);
        }
        crossings += onRoad;
    }
    EXPECT_GE(crossings, 2) << "some paths cross the road";
}

TEST_F(Pedestrians, APedestrianWaitsForThePlayerInsteadOfWalkingIntoThem)
{
    Start(1.5);  // past the pool's and the release loop's start-up lines
    NpcManager::instance->startNpc = false;
    SceneObject& npc = Release(0);
    const SplinePath& path = npc.GetComponent<SplineAnimate>()->path();
    const glm::vec3 ahead = path.PositionAt(8.0f);
    PlacePlayer(ahead + glm::vec3(0, 0.05f, 0));
    RunSeconds(0.5);
    const glm::vec3 standing = Find("Player").transform.position();
    RunSeconds(15.0);
    const glm::vec3 npcAt = npc.transform.position();
    EXPECT_TRUE(npc.activeSelf());
    EXPECT_LT(glm::distance(npcAt, path.PositionAt(0.0f)), 8.0f) << "it stopped short of the player";
    EXPECT_GT(glm::distance(glm::vec2(npcAt.x, npcAt.z), glm::vec2(standing.x, standing.z)), 0.6f);
    EXPECT_LT(glm::distance(Find("Player").transform.position(), standing), 0.05f) << "the player was not pushed";
    // Once the player steps aside it walks on.
    PlacePlayer(ahead + glm::vec3(0, 0.05f, 2.5f));
    RunSeconds(5.0);
    EXPECT_GT(glm::distance(npc.transform.position(), path.PositionAt(0.0f)), 10.0f);
}

TEST_F(Pedestrians, AHeavyBodyDrivenIntoOneDoesNotThrowItOffItsPath)
{
    Start(1.5);  // past the pool's and the release loop's start-up lines
    NpcManager::instance->startNpc = false;
    SceneObject& npc = Release(0);
    auto* walk = npc.GetComponent<SplineAnimate>();
    RunSeconds(2.0);
    // A car-sized body rolling at 10 m/s across the pavement into the pedestrian.
    const glm::vec3 at = npc.transform.position();
    auto& car = scene->CreateObject("StandInCar");
    car.layer = SceneLayers::VehicleBody;
    car.transform.SetPosition(at + glm::vec3(0.0f, 0.9f, -4.0f));
    car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.2f));
    auto& body = car.AddComponent<Rigidbody>(1200.0f);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 10.0f});
    for (int i = 0; i < 120; ++i)
    {
        RunSeconds(1.0 / 60.0);
        const glm::vec3 p = npc.transform.position();
        ASSERT_LT(glm::distance(p, walk->path().PositionAt(walk->distance())), 1e-3f) << "on its path at frame " << i;
        ASSERT_LT(std::abs(p.z - at.z), 0.01f);
    }
}
