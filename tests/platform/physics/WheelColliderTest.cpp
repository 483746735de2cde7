#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace
{
constexpr float kMass = 1000.0f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.0f;
constexpr float kMountDrop = 0.2f;  // suspension tops sit this far below the chassis origin

class WheelColliderTest : public PhysicsFixture
{
protected:
    WheelColliderTest()
    {
        Ground();
        SceneObject& car = scene->CreateObject("Car");
        car.transform.SetPosition({0, 1.0f, 0});
        car.AddComponent<BoxCollider>(glm::vec3(1.6f, 0.5f, 3.6f));
        chassis = &car.AddComponent<Rigidbody>(kMass);
        const glm::vec3 mounts[] = {{-0.7f, -kMountDrop, 1.3f}, {0.7f, -kMountDrop, 1.3f}, {-0.7f, -kMountDrop, -1.3f}, {0.7f, -kMountDrop, -1.3f}};
        for (const glm::vec3& m : mounts)
        {
            SceneObject& w = scene->CreateObject("Wheel", &car);
            w.transform.SetLocalPosition(m);
            auto& wc = w.AddComponent<WheelCollider>();
            wc.radius = kRadius;
            wc.suspensionDistance = kTravel;
            wc.suspensionSpring = kSpring;
            wc.suspensionDamper = 4500.0f;
            wheels.push_back(&wc);
        }
        // A trigger over the road must not hold the wheels up.
        StaticBox("Zone", {0, 0.1f, 0}, {10, 0.2f, 10}).GetComponent<BoxCollider>()->SetTrigger(true);
    }
    Rigidbody* chassis = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, CarRestsOnItsSpringsAtTheSuspensionHeight)
{
    StepSeconds(5.0);
    // Each spring carries a quarter of the weight: compression = m g / (4 k).
    const float squeeze = kMass * 9.81f / (4.0f * kSpring);
    const float chassisY = kRadius + kTravel - squeeze + kMountDrop;
    EXPECT_NEAR(chassis->transform().position().y, chassisY, 0.005f);
    EXPECT_GT(glm::dot(chassis->transform().up(), glm::vec3(0, 1, 0)), 0.9999f);
    for (WheelCollider* w : wheels)
    {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().name, "Ground");
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, 25.0f);
        EXPECT_NEAR(w->compression(), squeeze, 0.003f);
        glm::vec3 pos;
        glm::quat rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, kRadius, 0.005f);  // the wheel centre is one radius above the road
        EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
    }
}

TEST_F(WheelColliderTest, LiftedWheelsLoseContactAndMotorTorqueDrivesForward)
{
    chassis->SetKinematic(true);
    chassis->transform().SetPosition({0, 3.0f, 0});
    Step();
    for (WheelCollider* w : wheels)
    {
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        glm::vec3 pos;
        glm::quat rot;
        w->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 3.0f - kMountDrop - kTravel, 1e-4f);  // hanging at full travel
    }
    chassis->SetKinematic(false);
    chassis->transform().SetPosition({0, 1.0f, 0});
    StepSeconds(3.0);
    const float torque = 400.0f;
    for (int i = 2; i < 4; ++i) wheels[static_cast<size_t>(i)]->motorTorque = torque;
    StepSeconds(2.0);
    // Two driven wheels push with torque / radius each: v = 2 T / (r m) × t.
    const float expected = 2.0f * torque / (kRadius * kMass) * 2.0f;
    EXPECT_NEAR(chassis->velocity().z, expected, 0.05f * expected);
    EXPECT_NEAR(chassis->velocity().x, 0.0f, 0.05f);
    // Rolling without slip: rpm = v / r × 60 / 2π.
    float rolling = chassis->velocity().z / kRadius * 60.0f / (2.0f * 3.14159265f);
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), rolling, 0.03f * rolling);
}

TEST_F(WheelColliderTest, BrakesStopTheCarAndSteeringTurnsItRight)
{
    StepSeconds(2.0);
    for (int i = 2; i < 4; ++i) wheels[static_cast<size_t>(i)]->motorTorque = 600.0f;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 15.0f;  // positive turns right
    StepSeconds(2.0);
    EXPECT_GT(chassis->velocity().x, 0.3f);
    EXPECT_GT(chassis->transform().eulerAngles().y, 2.0f);  // heading turned right (positive yaw)
    EXPECT_LT(chassis->transform().eulerAngles().y, 180.0f);
    // Full brakes: the tyres can give at most grip × weight, so the car stops within v / g seconds.
    float speed = glm::length(chassis->velocity());
    for (WheelCollider* w : wheels)
    {
        w->motorTorque = 0.0f;
        w->steerAngle = 0.0f;
        w->brakeTorque = 3000.0f;
    }
    StepSeconds(speed / 9.81f + 0.5f);
    EXPECT_LT(glm::length(chassis->velocity()), 0.05f);
    glm::vec3 stopped = chassis->transform().position();
    StepSeconds(1.0);
    EXPECT_LT(glm::distance(chassis->transform().position(), stopped), 0.01f);  // no creeping
}
}
