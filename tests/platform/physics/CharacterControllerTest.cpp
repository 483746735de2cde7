#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/MathUtil.h"

namespace
{
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kSkin = 0.02f;

// Walks a controller with a fixed velocity every frame, as a walking script would.
struct Walker : Component
{
    glm::vec3 velocity;
    std::function<void(CharacterController&)> check;
    explicit Walker(const glm::vec3& v) : velocity(v) {}
    void OnUpdate() override
    {
        auto* cc = GetComponent<CharacterController>();
        cc->Move(velocity * Time::deltaTime());
        if (check) check(*cc);
    }
};

class CharacterControllerTest : public PhysicsFixture
{
protected:
    CharacterControllerTest()
    {
        frameTime = 1.0 / 60.0;
        Ground();
    }
    /// A controller standing on the ground at (x, 0, z) whose feet are at the object's origin.
    CharacterController& Player(float x = 0.0f, float z = 0.0f)
    {
        SceneObject& p = scene->CreateObject("Player");
        p.transform.SetPosition({x, kSkin, z});
        auto& cc = p.AddComponent<CharacterController>(kRadius, kHeight, glm::vec3(0, kHeight / 2, 0));
        cc.stepOffset = 0.3f;
        cc.slopeLimit = 45.0f;
        cc.skinWidth = kSkin;
        return cc;
    }
    /// A wide ramp rising towards +z from (0, 0, zStart) at `degrees`.
    void Ramp(float degrees, float zStart)
    {
        float a = glm::radians(degrees);
        glm::vec3 along(0, std::sin(a), std::cos(a));
        glm::vec3 normal(0, std::cos(a), -std::sin(a));
        glm::vec3 topMiddle = glm::vec3(0, 0, zStart) + along * 5.0f;
        StaticBox("Ramp", topMiddle - normal * 0.1f, {6, 0.2f, 10}, 0, EulerMath::FromEuler({-degrees, 0, 0}));
    }
    glm::vec3 Feet() { return scene->Find("Player")->transform.position(); }
};

TEST_F(CharacterControllerTest, WalksOnFlatGroundAtTheRequestedSpeed)
{
    auto& cc = Player();
    auto& walker = cc.gameObject().AddComponent<Walker>(glm::vec3(0, -1.0f, 3.0f));
    StepSeconds(1.0);
    EXPECT_NEAR(Feet().z, 3.0f, 0.01f);
    EXPECT_NEAR(Feet().y, kSkin, 0.01f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().z, 3.0f, 0.01f);
    EXPECT_NEAR(cc.velocity().y, 0.0f, 0.01f);  // the ground took the downward part
    // Moving up and away from the ground is not grounded.
    walker.velocity = {0, 2.0f, 0};
    Step();
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().y, 2.0f, 1e-3f);
}

struct StepCase
{
    const char* what;
    float stepHeight;
    float speed;  // m/s towards the step, for 2 s from 2 m in front of it
    bool climbs;
};

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetOnly)
{
    const std::vector<StepCase> cases = {
        {"kerb", 0.2f, 2.0f, true},
        {"kerb at a run", 0.2f, 6.0f, true},
        {"just under the step offset", 0.28f, 2.0f, true},
        {"too high", 0.5f, 2.0f, false},
        {"just over the step offset", 0.33f, 6.0f, false},
    };
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene = std::make_unique<Scene>();
        Ground();
        StaticBox("Step", {0, c.stepHeight / 2, 12}, {6, c.stepHeight, 20});  // front face at z = 2
        auto& cc = Player();
        cc.gameObject().AddComponent<Walker>(glm::vec3(0, -1.0f, c.speed));
        StepSeconds(2.0);
        if (c.climbs)
        {
            EXPECT_NEAR(Feet().z, 2.0f * c.speed, 0.02f);
            EXPECT_NEAR(Feet().y, c.stepHeight + kSkin, 0.01f);
            EXPECT_TRUE(cc.isGrounded());
        }
        else
        {
            EXPECT_LE(Feet().z, 2.0f - kRadius + 1e-3f);
            EXPECT_NEAR(Feet().y, kSkin, 0.01f);
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpSlopesUnderTheLimit)
{
    Ramp(30.0f, 2.0f);
    auto& cc = Player();
    cc.gameObject().AddComponent<Walker>(glm::vec3(0, -1.0f, 2.0f));
    StepSeconds(2.0);
    // Resting on a 30 degree plane, the sphere's centre is (r + skin) from it along
    // its normal: the feet are (r + skin) / cos 30 - r above the plane below the centre.
    float z = Feet().z;
    float expectedY = (z - 2.0f) * std::tan(glm::radians(30.0f)) + (kRadius + kSkin) / std::cos(glm::radians(30.0f)) - kRadius;
    EXPECT_NEAR(z, 4.0f, 0.05f);
    EXPECT_NEAR(Feet().y, expectedY, 0.02f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, IsBlockedBySlopesOverTheLimit)
{
    Ramp(60.0f, 2.0f);
    auto& cc = Player();
    float highest = 0.0f, farthest = 0.0f;
    auto& walker = cc.gameObject().AddComponent<Walker>(glm::vec3(0, -1.0f, 2.0f));
    walker.check = [&](CharacterController&) {
        highest = std::max(highest, Feet().y);
        farthest = std::max(farthest, Feet().z);
    };
    StepSeconds(2.0);
    // The sphere, resting on the ground, touches the 60 degree plane when its centre is
    // (r + skin) from it: z = 2 - (r + skin)(1 - cos 60) / sin 60.
    float stop = 2.0f - (kRadius + kSkin) * (1.0f - std::cos(glm::radians(60.0f))) / std::sin(glm::radians(60.0f));
    EXPECT_LE(farthest, stop + 0.01f);
    EXPECT_GT(farthest, stop - 0.05f);
    EXPECT_LT(highest, kSkin + 0.03f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndNeverThroughIt)
{
    StaticBox("Wall", {0, 1.5f, 3.25f}, {40, 3, 0.5f});  // face at z = 3
    auto& cc = Player();
    float nearest = 10.0f;
    auto& walker = cc.gameObject().AddComponent<Walker>(glm::vec3(1.0f, -1.0f, 2.0f));
    walker.check = [&](CharacterController& c) {
        nearest = std::min(nearest, 3.0f - (c.transform().position().z + kRadius));
    };
    StepSeconds(3.0);
    EXPECT_GE(nearest, 0.0f);
    EXPECT_NEAR(Feet().z, 3.0f - kRadius - kSkin, 0.01f);
    EXPECT_NEAR(Feet().x, 3.0f, 0.02f);  // the along-wall part of the walk is kept
    EXPECT_TRUE(HasFlag(cc.collisionFlags(), CollisionFlags::Sides));
}

// Walks with a falling speed that gravity builds up and the ground resets.
struct GravityWalker : Component
{
    glm::vec3 walk;
    float fall = 0.0f;
    float lowest = 1e9f;
    explicit GravityWalker(const glm::vec3& w) : walk(w) {}
    void OnUpdate() override
    {
        auto* cc = GetComponent<CharacterController>();
        if (cc->isGrounded() && fall < 0.0f) fall = 0.0f;
        fall -= 9.81f * Time::deltaTime();
        cc->Move((walk + glm::vec3(0, fall, 0)) * Time::deltaTime());
        lowest = std::min(lowest, transform().position().y);
    }
};

TEST_F(CharacterControllerTest, WalksOffALedgeFallsAndLands)
{
    StaticBox("Ledge", {0, 0.5f, -2}, {6, 1, 6});  // top at y = 1, edge at z = 1
    auto& cc = Player(0.0f, 0.0f);
    cc.transform().SetPosition({0, 1.0f + kSkin, 0});
    auto& walker = cc.gameObject().AddComponent<GravityWalker>(glm::vec3(0, 0, 2.0f));
    StepSeconds(0.3);
    EXPECT_NEAR(Feet().y, 1.0f + kSkin, 0.01f);  // still on the ledge
    EXPECT_TRUE(cc.isGrounded());
    StepSeconds(1.7);
    EXPECT_NEAR(Feet().z, 4.0f, 0.05f);
    EXPECT_NEAR(Feet().y, kSkin, 0.01f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_GE(walker.lowest, 0.0f);  // never into the ground
}

TEST_F(CharacterControllerTest, SettingTheTransformMovesIt)
{
    auto& cc = Player();
    cc.transform().SetPosition({10, kSkin, 10});
    cc.Move({0, -0.1f, 0.1f});
    EXPECT_NEAR(Feet().x, 10.0f, 1e-4f);
    EXPECT_NEAR(Feet().z, 10.1f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 1, 5}, {0, 0, 1}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &cc);
}

TEST_F(CharacterControllerTest, OtherBodiesCollideWithIt)
{
    Player();
    SceneObject& ball = DynamicSphere("Ball", {0, 3, 0}, 0.2f);
    StepSeconds(2.0);
    EXPECT_NEAR(ball.transform.position().y, kSkin + kHeight + 0.2f, 0.03f);  // resting on the head
}
}
