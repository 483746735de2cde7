/*
 * Steps a physics scene by hand and compares heights, velocities and spins with values worked out
 * from the integrator's rule or the shape sizes. The tests set up objects, change a setting, call
 * Step and read the transform or Rigidbody back, so the copy from world to scene is checked along
 * with the motion. Expected falls come from FreeFall, which counts steps rather than seconds, so
 * the number of steps run is part of the expected height. TriggerCounter serves the last test,
 * where colliders on child objects form one body.
 */
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace
{
using RigidbodyTest = PhysicsFixture;

// Semi-implicit Euler from rest: y_n = y0 - g dt^2 n(n+1)/2.
float FreeFall(float y0, float g, float dt, int n) { return y0 - g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f; }

TEST_F(RigidbodyTest, FreeFallFollowsTheStepFormulaWithOneStepPerFixedStep)
{
    SceneObject& ball = DynamicSphere("Ball", {0, 10, 0}, 0.5f);
    // A frame is now shorter than the 0.02 s step, so some frames run no step: 90 frames / 60 =
    // 1.5 s, and 1.5 / 0.02 = 75 steps.
    frameTime = 1.0 / 60.0;  // frames and fixed steps no longer line up
    int64_t lastSteps = 0;
    for (int frame = 0; frame < 90; ++frame)
    {
        Step();
        int64_t n = world().stepCount();
        ASSERT_LE(n - lastSteps, 1) << "at most one fixed step in a 1/60 s frame";
        lastSteps = n;
        // The height is compared by step count, so a frame without a step must leave the ball
        // where it was; with n = 0 the formula gives the start height of 10.
        EXPECT_NEAR(ball.transform.position().y, FreeFall(10.0f, 9.81f, dt(), static_cast<int>(n)), 2e-4f)
            << "after step " << n;
    }
    EXPECT_EQ(world().stepCount(), 75);  // 1.5 s of game time
}

TEST_F(RigidbodyTest, GravityIsTheWorldsAndCanBeChangedOrSwitchedOff)
{
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
    SceneObject& a = DynamicSphere("A", {0, 10, 0}, 0.5f);
    SceneObject& b = DynamicSphere("B", {5, 10, 0}, 0.5f);
    b.GetComponent<Rigidbody>()->SetUseGravity(false);
    Physics::SetGravity({0, -2.0f, 0});
    Step(20);
    // 20 steps at 2 m/s² drop the body by 2 × 0.0004 × 210 = 0.168 m, to 9.832.
    EXPECT_NEAR(a.transform.position().y, FreeFall(10.0f, 2.0f, dt(), 20), 1e-4f);
    EXPECT_FLOAT_EQ(b.transform.position().y, 10.0f);
}

struct ForceCase
{
    ForceMode mode;
    float amount;           // along x
    float velocityAfterOne;  // m/s after one step, from the mode's rule (mass 2 kg)
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules)
{
    const float m = 2.0f;
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step time: the
    // expected speeds are 0.04, 0.08, 2 and 4 m/s.
    const std::vector<ForceCase> cases = {
        {ForceMode::Force, 4.0f, 4.0f / m * 0.02f},
        {ForceMode::Acceleration, 4.0f, 4.0f * 0.02f},
        {ForceMode::Impulse, 4.0f, 4.0f / m},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Bodies start 10 m apart so that they cannot touch and disturb each other's speed.
        SceneObject& o = DynamicSphere("Body" + std::to_string(i), {static_cast<float>(i) * 10.0f, 5, 0}, 0.5f, m);
        o.GetComponent<Rigidbody>()->SetUseGravity(false);
        o.GetComponent<Rigidbody>()->AddForce({cases[i].amount, 0, 0}, cases[i].mode);
    }
    Step();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // The Step in this loop advances all the bodies, so case i is first read after i + 1 steps
        // and must have coasted unchanged until then.
        auto* rb = scene->Find("Body" + std::to_string(i))->GetComponent<Rigidbody>();
        EXPECT_NEAR(rb->velocity().x, cases[i].velocityAfterOne, 1e-5f) << "case " << i;
        // A force lasts one step only; the body then coasts.
        Step();
        EXPECT_NEAR(rb->velocity().x, cases[i].velocityAfterOne, 1e-5f) << "case " << i;
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityUntilReleased)
{
    SceneObject& o = DynamicSphere("Held", {0, 5, 0}, 0.5f);
    auto* rb = o.GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    Step(10);
    EXPECT_FLOAT_EQ(o.transform.position().y, 5.0f);
    rb->SetKinematic(false);
    Step(10);
    // The fall is counted from the release: 0.003924 × 55 gives about 0.216 m. Any speed gathered
    // while kinematic would make the drop larger.
    EXPECT_NEAR(o.transform.position().y, FreeFall(5.0f, 9.81f, dt(), 10), 1e-4f);
}

TEST_F(RigidbodyTest, LayersThatDoNotCollidePassThrough)
{
    Ground();
    scene->layers.Set(10, "Ghosts");
    world().SetLayerCollision("Default", "Ghosts", false);
    world().SetLayerCollision("Default", "No Such Layer", false);  // ignored
    SceneObject& ghost = DynamicSphere("Ghost", {0, 1, 0}, 0.5f);
    // The layer is set after the collider was made, so the world must still pick it up for the
    // steps below.
    ghost.layer = 10;
    SceneObject& solid = DynamicSphere("Solid", {5, 1, 0}, 0.5f);
    solid.layer = 11;
    Step(60);
    EXPECT_LT(ghost.transform.position().y, -1.0f);
    // Resting at one radius shows that neither the Ghosts rule nor the unknown name switched off
    // collisions for layer 11.
    EXPECT_NEAR(solid.transform.position().y, 0.5f, 0.02f);
    EXPECT_FALSE(world().GetLayerCollision(10, 0));
    EXPECT_TRUE(world().GetLayerCollision(11, 0));
}

TEST_F(RigidbodyTest, ObjectScaleScalesTheShape)
{
    Ground();
    SceneObject& o = scene->CreateObject("Tall");
    o.transform.SetPosition({0, 3, 0});
    o.transform.SetLocalScale({1, 2, 1});
    o.AddComponent<BoxCollider>(glm::vec3(1.0f));
    o.AddComponent<Rigidbody>();
    Step(150);
    EXPECT_NEAR(o.transform.position().y, 1.0f, 0.02f);  // half of 1 × 2
}

TEST_F(RigidbodyTest, MovingStaticSupportWakesASleepingBody)
{
    SceneObject& shelf = StaticBox("Shelf", {0, 1, 0}, {2, 0.2f, 2});
    SceneObject& box = scene->CreateObject("Box");
    // The shelf's top is at 1 + 0.1 = 1.1 and the box's half height is 0.25, so the box starts
    // just touching at 1.35.
    box.transform.SetPosition({0, 1.35f, 0});
    box.AddComponent<BoxCollider>(glm::vec3(0.5f));
    auto& rb = box.AddComponent<Rigidbody>();
    Step(30);
    // Sleep is forced rather than waited for; the step after it shows that a support standing
    // still does not wake the body.
    rb.Sleep();
    Step();
    ASSERT_TRUE(rb.IsSleeping());
    float resting = box.transform.position().y;
    // Only the shelf's transform changes. Unless that wakes the box, it would stay asleep in
    // mid-air; awake, it falls about 0.216 m in 10 steps, well past the 0.1 m asked for.
    shelf.transform.SetPosition({10, 1, 0});
    Step(10);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(box.transform.position().y, resting - 0.1f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody)
{
    SceneObject& ball = DynamicSphere("Ball", {0, 10, 0}, 0.5f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    Step(5);
    ball.transform.SetPosition({20, 3, 0});
    Step(5);
    // The velocity of 1 m/s survives the teleport, so five more steps add 0.1 m to the new x, and
    // nothing of the old path remains.
    EXPECT_NEAR(ball.transform.position().x, 20.0f + 5 * 0.02f, 1e-4f);
    EXPECT_NEAR(ball.transform.position().y, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, CentreOfMassSetsWhereCentralForcesAct)
{
    SceneObject& o = scene->CreateObject("Post");
    o.transform.SetPosition({0, 5, 0});
    o.AddComponent<BoxCollider>(glm::vec3(0.2f, 2.0f, 0.2f));
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetCenterOfMass({0, -0.5f, 0});
    EXPECT_NEAR(glm::distance(rb.worldCenterOfMass(), glm::vec3(0, 4.5f, 0)), 0.0f, 1e-5f);
    rb.AddForce({10, 0, 0});  // through the centre of mass: no turn
    Step();
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-6f);
    // The position is read afresh because the first push has already moved the post. The lever (0,
    // 0.5, 0) crossed with the force (10, 0, 0) gives a torque of -5 about z.
    rb.AddForceAtPosition({10, 0, 0}, o.transform.position());  // 0.5 m above it: turns
    Step();
    EXPECT_GT(glm::length(rb.angularVelocity()), 1e-3f);
    // The object keeps its origin 0.5 m above the centre of mass as it moves.
    EXPECT_NEAR(glm::distance(o.transform.position() - o.transform.rotation() * glm::vec3(0, 0.5f, 0),
                              rb.worldCenterOfMass()),
                0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenRotationStopsTorque)
{
    SceneObject& a = DynamicSphere("Free", {0, 5, 0}, 0.5f);
    SceneObject& b = DynamicSphere("Frozen", {5, 5, 0}, 0.5f);
    for (SceneObject* o : {&a, &b}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
    b.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    for (SceneObject* o : {&a, &b}) o->GetComponent<Rigidbody>()->AddTorque({0, 5, 0}, ForceMode::Impulse);
    Step(10);
    EXPECT_GT(std::abs(a.GetComponent<Rigidbody>()->angularVelocity().y), 0.1f);
    EXPECT_EQ(b.GetComponent<Rigidbody>()->angularVelocity(), glm::vec3(0.0f));
    // A dot product of 1 with the identity quaternion (w comes first) means that the body has not
    // turned at all.
    EXPECT_FLOAT_EQ(glm::dot(b.transform.rotation(), glm::quat(1, 0, 0, 0)), 1.0f);
}
}

namespace
{
// Counts stays as well as enters, so a contact that is reported in either way makes the count
// non-zero.
struct TriggerCounter : Component
{
    int count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
};

TEST_F(RigidbodyTest, CollidersOnChildObjectsArePartsOfTheBody)
{
    Ground();
    SceneObject& root = scene->CreateObject("Cart");
    root.transform.SetPosition({0, 5, 0});
    SceneObject& wheel = scene->CreateObject("Ball", &root);
    wheel.transform.SetLocalPosition({0, -1, 0});
    auto& sphere = wheel.AddComponent<SphereCollider>(0.5f);
    SceneObject& sensor = scene->CreateObject("Sensor", &root);
    // The box reaches 1.1 m below the root. With the cart at rest at 1.5 its underside is at 0.4,
    // while the ball spans 1.5 to 0.5 m below the root and so overlaps it.
    sensor.AddComponent<BoxCollider>(glm::vec3(2.2f)).SetTrigger(true);  // overlaps the ball, clear of the ground
    auto& counter = sensor.AddComponent<TriggerCounter>();
    // The body is added after the child colliders, so it has to gather colliders that already
    // exist below it.
    auto& rb = root.AddComponent<Rigidbody>();
    // The cart stands on a single ball; without the freeze it could tip, and the root's height
    // would no longer be 1.5.
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(sphere.attachedRigidbody(), &rb);
    StepSeconds(3.0);
    EXPECT_NEAR(root.transform.position().y, 1.5f, 0.02f);  // the child sphere rests on the ground
    EXPECT_EQ(counter.count, 0) << "a body's own trigger does not report the body";

    RaycastHit hit;
    // The ray crosses the sensor's top at 2.6 before the ball's top at 1.0, so getting the ball
    // also shows that this query passes through triggers.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &sphere);
    // Moving the part within the body reshapes the body.
    wheel.transform.SetLocalPosition({2, -1, 0});
    Step();
    // At x = 2 the ray misses the sensor, which ends at 1.1, and the ball's old place; a stale
    // shape would let it reach the ground instead.
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &sphere);
    // Without the body the collider stays in the world as a static one.
    root.GetComponent<Rigidbody>()->SetEnabled(false);
    // No step runs between the disable and these checks, so the collider must be detached and
    // findable as static at once.
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, 100, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, &sphere);
}
}
