/*
 * Drives the player through the authored world with simulated stick, button and mouse input, then
 * checks where the body ends up. Tests start the world, put the player at a chosen spot and
 * heading, hold an input for a measured time, and compare position, grounding or state with what
 * speed and geometry predict. Input stays set until it is changed, so a test releases the stick
 * and Sprint before its next placement. Other cases cover footstep sounds, the swap between
 * walking and driving, and a ray sweep for holes in the ground.
 */
#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"
#include "player/PlayerStateManager.h"
#include "scenario/WorldFixture.h"
#include "core/FPS_Constaints.h"

namespace
{
// Adds a Place that also takes a heading. It hides the fixture's own Place inside these tests, so
// a call here needs both arguments.
class Walking : public WorldFixture
{
protected:
    FPS_Movement& Body() { return *Find("Player").GetComponent<FPS_Movement>(); }
    glm::vec3 Pos() { return Find("Player").transform.position(); }
    /// Puts the player at a spot facing a heading (degrees), and lets it settle.
    void Place(const glm::vec3& p, float yaw)
    {
        auto& body = Find("Player");
        auto* cc = body.GetComponent<CharacterController>();
        // The transform is written while the controller is off; it comes back on before the
        // settling time, in which the body can drop to the floor from the small height given.
        cc->SetEnabled(false);
        body.transform.SetPosition(p);
        body.transform.SetEulerAngles({0, yaw, 0});
        // The camera setup holds its own heading, so it must match the body's, or the view and the
        // body would disagree after the move.
        body.GetComponent<FPS_CameraSetup>()->yInput = yaw;
        cc->SetEnabled(true);
        RunSeconds(0.3);
    }
};
}

TEST_F(Walking, WalkAndSprintCoverSpeedTimesTime)
{
    Start();
    auto& m = Body();
    EXPECT_TRUE(m.isGrounded);
    struct Case
    {
        bool sprint;
        float speed;
    };
    for (Case c : {Case{false, m.baseSpeed}, Case{true, m.sprintSpeed}})
    {
        Place({0.5f, 0.2f, -4.0f}, 0.0f);  // facing +z along the shop's length
        glm::vec3 a = Pos();
        input->SetButton("Sprint", c.sprint);
        input->SetStick({0, 1});
        RunSeconds(1.0);
        input->SetStick({0, 0});
        input->SetButton("Sprint", false);
        // The stick acts a frame late, so the last frame of movement falls after the release and
        // has to finish before the distance is read.
        RunSeconds(0.1);
        float moved = Pos().z - a.z;
        // One second of input (the stick acts from the frame after it is set).
        EXPECT_NEAR(moved, c.speed * 1.0f, c.speed * 0.04f) << (c.sprint ? "sprint" : "walk");
        EXPECT_NEAR(Pos().x, a.x, 0.01f);
    }
}

TEST_F(Walking, LookPitchStopsAtTheLimitsWithoutWindUp)
{
    Start();
    auto& look = *Find("Player").GetComponent<FPS_CameraSetup>();
    input->SetAxis("Mouse Y", -50.0f);  // looking down hard
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(look.xInput, 70.0f);
    input->SetAxis("Mouse Y", 50.0f);
    // Only a moment of reversed input: had the pitch been summed past 70 during the second of
    // pushing, it would still read 70 here.
    RunSeconds(0.05);
    EXPECT_LT(look.xInput, 70.0f) << "turning back starts at once: nothing wound up past the limit";
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(look.xInput, -80.0f);
    input->SetAxis("Mouse Y", 0.0f);
    RunSeconds(1.0);
    // Euler angles read back in the range 0 to 360, so a pitch of -80 appears as 280.
    glm::vec3 e = Find("Player/Head").transform.localEulerAngles();
    EXPECT_NEAR(e.x, 280.0f, 0.5f) << "the head eases to the clamped target";
}

TEST_F(Walking, WallsBlockAndTheKerbIsClimbed)
{
    Start();
    // Into the back wall: stops at its face minus the body radius.
    Place({0.0f, 0.2f, 3.0f}, 0.0f);
    input->SetStick({0, 1});
    RunSeconds(2.0);
    auto* cc = Find("Player").GetComponent<CharacterController>();
    EXPECT_LT(Pos().z, 5.0f - cc->radius() + 0.05f);
    // The lower bound shows that the player really walked from z 3 to the wall and wasn't held up
    // on the way.
    EXPECT_GT(Pos().z, 4.4f);
    input->SetStick({0, 0});

    // From the road up onto the pavement: 0.15 m kerb.
    Place({4.0f, 0.05f, -9.0f}, 0.0f);
    EXPECT_NEAR(Pos().y, 0.0f, 0.05f);
    input->SetStick({0, 1});
    RunSeconds(1.2);
    input->SetStick({0, 0});
    RunSeconds(0.2);
    EXPECT_GT(Pos().z, -7.2f) << "walked past the kerb";
    EXPECT_NEAR(Pos().y, 0.15f, 0.05f) << "standing on the pavement";
}

TEST_F(Walking, ThePlayerWalksOutOfTheDoorUnderItsLintel)
{
    Start();
    // The lintel is lower above the head than a step-up would lift it: the
    // plain walk must carry the player through.
    Place({0.0f, 0.2f, -4.0f}, 180.0f);
    input->SetStick({0, 1});
    RunSeconds(1.5);
    input->SetStick({0, 0});
    EXPECT_LT(Pos().z, -6.5f) << "out on the pavement";
}

TEST_F(Walking, FootstepsFollowTheSurface)
{
    // Set up before the world starts, so its sounds go to the null backend, whose list of requests
    // is counted below.
    AudioSystem::Init(true);
    Start();
    auto* null = AudioSystem::Null();
    ASSERT_NE(null, nullptr);
    // Counts requests whose clip name starts with the prefix, so numbered variants of a clip would
    // count together. The list keeps growing, hence the difference between two counts.
    auto count = [&](const std::string& prefix) {
        int n = 0;
        for (auto& r : null->requests())
            if (r.clip.rfind(prefix, 0) == 0) ++n;
        return n;
    };
    Place({0.5f, 0.2f, -3.0f}, 0.0f);
    int indoorBefore = count("FootstepIndoor");
    input->SetButton("Sprint", true);  // sprint counts as moving with the stick on one axis
    input->SetStick({0, 1});
    RunSeconds(1.5);
    input->SetStick({0, 0});
    input->SetButton("Sprint", false);
    EXPECT_GE(count("FootstepIndoor") - indoorBefore, 3);

    Place({4.0f, 0.2f, 8.0f}, 90.0f);  // on the grass behind the shop
    // Read after Place has settled, so sounds made while landing on the grass are left out.
    int grassBefore = count("FootstepGrass");
    input->SetButton("Sprint", true);
    input->SetStick({0, 1});
    RunSeconds(1.5);
    input->SetStick({0, 0});
    input->SetButton("Sprint", false);
    EXPECT_GE(count("FootstepGrass") - grassBefore, 3);
}

TEST_F(Walking, IsMoveNeedsBothAxesUnlessSprinting)
{
    Start();
    auto& m = Body();
    struct Case
    {
        glm::vec2 stick;
        bool sprint;
        bool isMove;
    };
    for (Case c : {Case{{0, 1}, false, false}, Case{{1, 0}, false, false}, Case{{0.5f, 0.5f}, false, true},
                   Case{{0, 0}, true, true}, Case{{0, 0}, false, false}})
    {
        Place({0.0f, 0.2f, -2.0f}, 0.0f);
        input->SetStick(c.stick);
        input->SetButton("Sprint", c.sprint);
        // isMove is read while the input is still held; releasing it first would make the sprint
        // and diagonal cases false.
        RunSeconds(0.1);
        EXPECT_EQ(m.isMove, c.isMove) << c.stick.x << "," << c.stick.y << " sprint " << c.sprint;
        input->SetStick({0, 0});
        input->SetButton("Sprint", false);
    }
}

TEST_F(Walking, DrivingAndWalkingSwapCamerasAndControls)
{
    // The tutorial is over, so the bike takes the rider.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start();
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    auto& brain = scene->Service<CameraBrain>();
    EXPECT_EQ(brain.Live()->gameObject().Path(), "Player/Head/PlayerCamera");
    EXPECT_TRUE(Find("UI/PlayerControls").activeSelf());
    FPS_Constaints::driverStateEnable.Raise(VehicelType::DeliveryBike);
    RunSeconds(0.1);
    EXPECT_TRUE(states.isDriving);
    EXPECT_EQ(brain.Live()->gameObject().Path(), "DriverCamera");
    EXPECT_FALSE(Find("UI/PlayerControls").activeSelf());
    EXPECT_TRUE(Find("UI/DriverControls").activeSelf());
    EXPECT_FALSE(Find("UI/ShopButton").activeSelf());
    EXPECT_FALSE(Find("Player").GetComponent<CharacterController>()->enabled());

    FPS_Constaints::playerStateEnable.Raise();
    RunSeconds(0.1);
    EXPECT_FALSE(states.isDriving);
    EXPECT_EQ(brain.Live()->gameObject().Path(), "Player/Head/PlayerCamera");
    EXPECT_TRUE(Find("UI/PlayerControls").activeSelf());
    EXPECT_FALSE(Find("UI/DriverControls").activeSelf());
    // Leaving the vehicle moves the player to this marker; only x and z are compared, as the
    // height depends on the ground there.
    glm::vec3 after = Find("Town/AfterDriver").transform.position();
    EXPECT_NEAR(Pos().x, after.x, 0.05f);
    EXPECT_NEAR(Pos().z, after.z, 0.05f);
    EXPECT_FLOAT_EQ(Find("Player").GetComponent<FPS_CameraSetup>()->xInput, 0.0f);
}

TEST_F(Walking, TheGroundHasNoGapsFromTheGardensBehindTheShopToTheFieldsAcrossTheStreet)
{
    Start(0.1);
    auto& physics = scene->Service<PhysicsWorld>();
    const LayerMask ground(1u << static_cast<unsigned>(scene->layers.NameToLayer("Environment/Ground")));
    std::vector<std::string> holes;
    // Columns are 5 m apart but rows only 0.1 m, so the sweep is finest across the street, where
    // strips of ground meet. Each ray runs from y 20 down to y -20.
    for (float x = -50.0f; x <= 50.0f; x += 5.0f)
        for (float z = -50.0f; z <= 30.0f; z += 0.1f)
        {
            RaycastHit hit;
            // Stops listing after five holes to keep the message short; a single one already fails
            // the test.
            if (!physics.Raycast({x, 20.0f, z}, {0, -1, 0}, 40.0f, ground, hit) && holes.size() < 5)
                holes.push_back("(" + std::to_string(x) + ", " + std::to_string(z) + ")");
        }
    EXPECT_TRUE(holes.empty()) << "no ground under " << ::testing::PrintToString(holes);
}

TEST_F(Walking, AnyStickDeflectionCarriesThePlayerDownTheKerbAcrossTheRoadAndUpAgain)
{
    Start();
    for (float stick : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f})
    {
        SCOPED_TRACE(::testing::Message() << "stick " << stick);
        // At stick 0.2 this is 3.4 / 0.64, about 5.3 s; at 0.8 about 1.3 s. Either way z goes from
        // -6.3 to about -9.7, and the second leg, 1.2 times as long, adds 4.08 m to reach about
        // -13.8.
        const float seconds = 3.4f / (3.2f * stick);  // 3.4 m at the walking speed times the stick
        // Off the near pavement (top 0.15 m, edge at z -7.5) down onto the road.
        Place({2.0f, 0.2f, -6.3f}, 180.0f);
        input->SetStick({0, stick});
        RunSeconds(seconds);
        EXPECT_LT(Pos().z, -9.0f) << "out on the road";
        EXPECT_NEAR(Pos().y, 0.0f, 0.05f);
        // Across and up the far kerb (edge at z -13).
        RunSeconds(seconds * 1.2f);
        EXPECT_LT(Pos().z, -13.3f) << "up on the far pavement";
        EXPECT_NEAR(Pos().y, 0.15f, 0.05f);
        input->SetStick({0, 0});
        RunSeconds(0.2);
        EXPECT_TRUE(Body().isGrounded);
    }
}

TEST_F(Walking, ThePlayerWalksOverACartonOnTheFloorAndOnAgain)
{
    Start(1.5);  // the store places its starter carton once its turn at start-up comes
    auto& carton = Find("Shop/Stock/Boxes/BlueberryYogurtBox");
    glm::vec3 c = carton.transform.position();
    // A metre to one side of the carton, walking straight over it.
    Place({c.x - 1.2f, 0.2f, c.z}, 90.0f);
    // Half stick is about 1.6 m/s, so two seconds unhindered would end some 2 m beyond the
    // carton's centre; the check asks for 0.9 m, leaving room for the climb.
    input->SetStick({0, 0.5f});
    RunSeconds(2.0);
    input->SetStick({0, 0});
    RunSeconds(0.3);
    EXPECT_GT(Pos().x, c.x + 0.9f) << "stuck on or at the carton";
    EXPECT_TRUE(Body().isGrounded);
}

TEST_F(Walking, TheEdgeOfTheTownStopsThePlayerOnTheGround)
{
    Start();
    struct Case
    {
        glm::vec3 from;
        float yaw;
    };
    // One start near each side of the town, facing outwards: 90 is +x, -90 is -x, 0 is +z and 180
    // is -z.
    const Case cases[] = {{{55, 0.2f, 20}, 90}, {{-55, 0.2f, 20}, -90}, {{10, 0.2f, 30}, 0}, {{10, 0.2f, -50}, 180}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "heading " << c.yaw);
        Place(c.from, c.yaw);
        input->SetStick({0, 1});
        RunSeconds(3.0);
        input->SetStick({0, 0});
        RunSeconds(0.3);
        EXPECT_TRUE(Body().isGrounded) << "walked off the world at " << Pos().x << ", " << Pos().z;
        // Catches a fall past the edge, which would take the player below the ground's level.
        EXPECT_GT(Pos().y, 0.0f);
    }
}
