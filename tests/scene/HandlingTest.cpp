// The handling table of the vehicles: the authored van, bike and motorcycle,
// headless at the fixed step, on a flat road with a kerb.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/MathUtil.h"
#include "scene/SceneLayers.h"
#include "scene/VehiclesScene.h"
#include "support/SceneFixture.h"
#include "vehicles/BicycleVehicle.h"
#include "vehicles/KTInputController.h"
#include "vehicles/KtVehicleController.h"
#include "vehicles/MotorCycle.h"
#include "platform/render/ParticleSystem.h"
#include "delivery/DeliveryCollider.h"
#include "support/HubRecorder.h"

namespace
{
// Chooses the Make function in the fixture's constructor; the tests themselves branch on which
// controller pointer in the parts is set.
enum class Kind
{
    Van,
    Bike,
    MotorCycle
};

// One row of the table, and the parameter of each suite below. The bounds are per vehicle because
// the three differ in speed, lean and in which button brakes them.
struct Limits
{
    const char* name;
    Kind kind;
    float cruiseLo, cruiseHi;  ///< km/h after 5 s of full pedal
    float stopWithin;          ///< metres from cruise
    float maxTilt;             ///< degrees from upright in a full-lock turn
    const char* brake;         ///< the named button that stops it
};

// The order matters: the suites further down pick rows by index, 0 for the van and 1 for the bike.
const Limits kVehicles[] = {
    {"Van", Kind::Van, 25.0f, 55.0f, 14.0f, 10.0f, "Brake"},
    // The bike leans into turns on purpose, up to its authored lean.
    {"Bike", Kind::Bike, 15.0f, 40.0f, 10.0f, 30.0f, "Brake"},
    // Four buttons only: "Decelerate" is its brake; it stays upright.
    {"MotorCycle", Kind::MotorCycle, 25.0f, 50.0f, 12.0f, 5.0f, "Decelerate"},
};

// Puts one vehicle on a flat road with a kerb ahead, drives it through the touch buttons and
// measures the body directly. The constructor does all the building, and GoogleTest makes a new
// fixture for each case, so no speed, held button or worst tilt carries over. Tests first step a
// second or more to let the springs settle, since the vehicle is placed at a nominal height.
class HandlingTest : public SceneFixture, public ::testing::WithParamInterface<Limits>
{
protected:
    HandlingTest()
    {
        // 50 steps make a second. The loops below count steps on that basis, so changing this
        // changes their durations.
        frameTime = 0.02;
        SceneLayers::Install(*scene);
        scene->Service<PhysicsWorld>();
        std::string error;
        EXPECT_TRUE(VehicleTuning::Load(VehicleTuning::DefaultFile(), tuning, error)) << error;
        // The centre is half the thickness below zero, which puts the road's surface at y = 0. It
        // reaches 200 m each way from the origin.
        Box("Road", {0, -0.5f, 0}, {400, 1, 400});
        // A kerb across the road, 0.15 m high, 40 m ahead.
        Box("Kerb", {0, 0.075f, 60.0f}, {400, 0.15f, 40});
        scene->CreateObject("DrivingInput").AddComponent<KTInputController>();
        const Limits& l = GetParam();
        switch (l.kind)
        {
        case Kind::Van: parts = VehiclesScene::MakeVan(*scene, nullptr, tuning.van, {0, 0, 0}, 0.0f); break;
        case Kind::Bike: parts = VehiclesScene::MakeBike(*scene, nullptr, tuning.bike, {0, 0, 0}, 0.0f); break;
        case Kind::MotorCycle: parts = VehiclesScene::MakeMotorCycle(*scene, nullptr, tuning.motorcycle, {0, 0, 0}, 0.0f); break;
        }
        // The body is released and the controller switched on only here, once the road is in place
        // to carry the vehicle. Only the controller of the kind just built is expected, hence the
        // three checks.
        parts.body->SetKinematic(false);
        if (parts.van) parts.van->SetEnabled(true);
        if (parts.bike) parts.bike->SetEnabled(true);
        if (parts.motorCycle) parts.motorCycle->SetEnabled(true);
    }

    // Adds a solid box on the ground layer; size is the full extent, not the half. A box 0.15 high
    // centred at 0.075 therefore stands on y = 0.
    void Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size)
    {
        SceneObject& o = scene->CreateObject(name);
        o.layer = SceneLayers::Ground;
        o.transform.SetPosition(centre);
        o.AddComponent<BoxCollider>(size);
    }
    // The button keeps its state until it is set again, so a test must release one explicitly
    // before it measures coasting or braking.
    void Hold(const char* button, bool on) { TouchControls::Of(*scene).SetButton(button, on); }
    /// Speed over the ground (the bounce on the springs is measured apart).
    float Kmh() const
    {
        // Only x and z count, and 3.6 turns m/s into km/h: 10 m/s gives 36.
        glm::vec3 v = parts.body->velocity();
        return glm::length(glm::vec2(v.x, v.z)) * 3.6f;
    }
    /// Speed along the heading, km/h (negative backwards).
    float ForwardKmh() const { return glm::dot(parts.body->velocity(), parts.root->transform.forward()) * 3.6f; }
    glm::vec3 Pos() const { return parts.root->transform.position(); }
    // Angle between the vehicle's up axis and the world's: 0 upright, 90 on its side. The clamp
    // matters because rounding can push the dot product just past 1, where acos returns NaN and
    // the comparisons on the tilt would mislead.
    float Tilt() const
    {
        return glm::degrees(std::acos(std::clamp(glm::dot(parts.root->transform.up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
    }
    // The controller's own reading, not the true speed that Kmh takes from the body. The scale
    // differs by vehicle (half the km/h for the van, 25 times for the bike), but it is negative
    // when reversing.
    float SpeedValue() const
    {
        if (parts.van) return parts.van->GetSpeedKmph();
        return parts.bike ? parts.bike->GetSpeedKmph() : parts.motorCycle->GetSpeedKmph();
    }
    /// The authored reverse limit, km/h.
    float ReverseTop() const
    {
        if (parts.van) return tuning.van.reverseTopSpeed;
        return parts.bike ? tuning.bike.reverseTopSpeed : tuning.motorcycle.reverseTopSpeed;
    }
    /// Full pedal for `seconds`, watching the tilt.
    void Drive(double seconds)
    {
        // The pedal is still down when this returns, so later steps go on under power until the
        // test releases it. 5 s is 250 steps.
        Hold("Accelerate", true);
        for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i)
        {
            Step();
            worstTilt = std::max(worstTilt, Tilt());
        }
    }
    // Prints a measured figure to the test output, for tuning; it has no say in whether the case
    // passes.
    static void Figure(const std::string& line) { std::printf("[handling] %s %s\n", GetParam().name, line.c_str()); }

    VehicleTuning tuning;
    VehiclesScene::Parts parts;
    // A running maximum over the whole case, so a second Drive keeps the worst of the first.
    float worstTilt = 0.0f;
};

TEST_P(HandlingTest, AtRestOnFlatRoadItStaysPut)
{
    StepSeconds(2.0);
    EXPECT_LT(Kmh(), 0.05f);
    const glm::vec3 settled = Pos();
    float fastest = 0.0f, low = settled.y, high = settled.y;
    // Another 100 steps, 2 s, watched one by one: comparing only the start and the end would miss
    // a jitter that returns to where it began.
    for (int i = 0; i < 100; ++i)
    {
        Step();
        fastest = std::max(fastest, Kmh());
        low = std::min(low, Pos().y);
        high = std::max(high, Pos().y);
    }
    EXPECT_LT(fastest, 0.05f) << "jitter";
    // Nothing to see: the springs settle to within a centimetre.
    EXPECT_LT(high - low, 0.01f) << "bouncing";
    // Height is left out because the springs have their own allowance above.
    EXPECT_LT(glm::distance(glm::vec2(Pos().x, Pos().z), glm::vec2(settled.x, settled.z)), 0.005f) << "creeping";
    EXPECT_LT(std::abs(SpeedValue()), 0.1f) << "counts as at rest at a drop-off point";
    for (WheelCollider* w : parts.wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_LT(Tilt(), 2.0f);
    Figure("at rest 2..4 s: at most " + std::to_string(fastest) + " km/h, drift " +
           std::to_string(glm::distance(Pos(), settled) * 1000.0f) + " mm, height within " + std::to_string((high - low) * 1000.0f) + " mm");
}

TEST_P(HandlingTest, FullPedalReachesCruiseAndTheBrakeStopsItShort)
{
    StepSeconds(1.0);
    Drive(5.0);
    const float cruise = Kmh();
    EXPECT_GE(cruise, GetParam().cruiseLo);
    EXPECT_LE(cruise, GetParam().cruiseHi);
    EXPECT_GT(SpeedValue(), 0.1f);
    // A wheel's full turn covers 2 × π × radius, so a formula without the 2 reads half. At a true
    // 40 km/h the value must lie between 18 and 22.
    if (parts.van)
    {
        // The van's speed value is radius × π × rpm × 60 / 1000: half the true km/h.
        EXPECT_NEAR(SpeedValue(), cruise / 2.0f, cruise * 0.05f);
        EXPECT_GT(parts.van->gear(), 1) << "shifted up on the way";
    }
    if (parts.motorCycle)
    {
        // The same formula without the bike's factor; the record's top speed holds it.
        EXPECT_NEAR(SpeedValue(), cruise / 2.0f, cruise * 0.05f);
        EXPECT_LE(cruise, tuning.motorcycle.topSpeed + 2.0f);
    }
    Hold("Accelerate", false);
    Hold(GetParam().brake, true);
    const glm::vec3 from = Pos();
    // The 10 s cap ends the loop for a vehicle that never comes to a stand, and the 5 s check then
    // fails it instead of the test hanging.
    double t = 0.0;
    // Until it stands (the motorcycle's brake would back it up from there).
    while (ForwardKmh() > 0.05f && t < 10.0)
    {
        Step();
        t += frameTime;
    }
    const float distance = glm::distance(Pos(), from);
    EXPECT_LT(distance, GetParam().stopWithin);
    EXPECT_LT(t, 5.0);
    EXPECT_LT(worstTilt, 5.0f);
    Figure("cruise after 5 s: " + std::to_string(cruise) + " km/h; braking: " + std::to_string(distance) + " m in " +
           std::to_string(t) + " s");
}

TEST_P(HandlingTest, FullSteeringAtCruiseNeitherRollsNorFlips)
{
    StepSeconds(1.0);
    Drive(5.0);
    const float cruise = Kmh();
    Hold("TurnRight", true);
    // Taken before the next step, so it is still the straight-ahead direction although the button
    // is already down.
    const glm::vec3 heading = parts.root->transform.forward();
    Drive(4.0);
    EXPECT_LT(worstTilt, GetParam().maxTilt);
    // This looks at the final attitude: an up component of 0.8 is about 37 degrees of tilt.
    EXPECT_GT(parts.root->transform.up().y, 0.8f);
    int grounded = 0;
    for (WheelCollider* w : parts.wheels) grounded += w->isGrounded() ? 1 : 0;
    EXPECT_EQ(grounded, static_cast<int>(parts.wheels.size()));
    // It turned right (clockwise from above) by a good part of a circle.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(heading, parts.root->transform.forward()), -1.0f, 1.0f)));
    // The angle between two headings lies within 0 to 180 degrees, so a turn of 200 would read as
    // 160.
    EXPECT_GT(turned, 45.0f);
    Figure("full lock at " + std::to_string(cruise) + " km/h for 4 s: tilt at most " + std::to_string(worstTilt) +
           " deg, turned " + std::to_string(turned) + " deg");
}

TEST_P(HandlingTest, ReverseBacksUpNoFasterThanItsLimit)
{
    StepSeconds(1.0);
    const glm::vec3 from = Pos();
    Hold("Decelerate", true);
    StepSeconds(3.0);
    EXPECT_LT(SpeedValue(), -0.1f);
    // Displacement projected onto the heading, so moving backwards comes out negative and sideways
    // drift does not count.
    const float back = glm::dot(Pos() - from, parts.root->transform.forward());
    EXPECT_LT(back, -1.0f);
    // Held on, it keeps to its reverse limit, well under its forward cruise.
    float fastest = 0.0f;
    // 200 steps are 4 s, which with the 3 s above make the 7 s in the printed figure.
    for (int i = 0; i < 200; ++i)
    {
        Step();
        fastest = std::max(fastest, -ForwardKmh());
    }
    // With a limit of 10 km/h, for example, the fastest reverse must lie between 7 and 11.5.
    EXPECT_LE(fastest, ReverseTop() * 1.1f + 0.5f);
    EXPECT_GE(fastest, ReverseTop() * 0.7f) << "it does get there";
    Figure("reverse 3 s: " + std::to_string(-back) + " m back; held 7 s: at most " + std::to_string(fastest) +
           " km/h (limit " + std::to_string(ReverseTop()) + ")");
}

TEST_P(HandlingTest, TheKerbIsClimbedAtLowSpeed)
{
    // Up to the kerb at walking pace, pedal pulsed: 0.2 s on, 0.8 s off.
    parts.root->transform.SetPosition({0, 0, 37.0f});
    StepSeconds(1.0);
    float fastest = 0.0f;
    // The height of the settled origin on the road, so that the later difference is the kerb alone
    // and not the ride height.
    const float restY = Pos().y;
    // The kerb's near edge is at z = 40, 3 m ahead of the start. The position is checked only
    // between pulses of 50 steps, and the limit of 40 pulses gives up after 40 s.
    for (int i = 0; i < 40 && Pos().z < 44.0f; ++i)
    {
        for (int k = 0; k < 50; ++k)
        {
            Hold("Accelerate", k < 10);
            Step();
            fastest = std::max(fastest, Kmh());
            worstTilt = std::max(worstTilt, Tilt());
        }
    }
    Hold("Accelerate", false);
    // The springs need this time to settle before the height is compared. The check on z allows
    // half a metre of rolling back from 44.
    StepSeconds(2.0);
    EXPECT_GT(Pos().z, 43.5f) << "stuck at the kerb";
    EXPECT_NEAR(Pos().y - restY, 0.15f, 0.04f) << "on top of it, every wheel";
    EXPECT_LT(fastest, 15.0f);
    EXPECT_LT(worstTilt, 15.0f);
    Figure("kerb climbed at up to " + std::to_string(fastest) + " km/h");
}

// The name function labels each instance with the vehicle, as in a test name ending in /Van.
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Vehicles, HandlingTest, ::testing::ValuesIn(kVehicles),
                         [](const ::testing::TestParamInfo<Limits>& i) { return std::string(i.param.name); });

// A fixture of its own gives this long run a separate suite and table of parameters. Despite the
// name it runs for the van, the bike and the motorcycle.
class VanEnduranceTest : public HandlingTest
{
};

TEST_P(VanEnduranceTest, TenMinutesOfRandomInputNeverFallsThroughTheRoad)
{
    // Edge walls keep it on the slab, as the town's do.
    for (int side = -1; side <= 1; side += 2)
    {
        // The walls are 1 m thick and centred 80 m out, so their inner faces are at 79.5, well
        // inside the slab's edge at 200. The kerb stays within reach.
        Box("WallX" + std::to_string(side), {side * 80.0f, 2.5f, 0}, {1, 5, 400});
        Box("WallZ" + std::to_string(side), {0, 2.5f, side * 80.0f}, {400, 5, 1});
    }
    // A fixed seed makes a failing run repeatable with the same standard library; the standard
    // leaves the distribution's exact results to the implementation.
    std::mt19937 rng(15);
    const char* buttons[] = {"Accelerate", "Decelerate", "TurnLeft", "TurnRight", "Brake"};
    StepSeconds(1.0);
    const float restY = Pos().y;
    float lowest = 10.0f;
    for (int second = 0; second < 600; ++second)
    {
        // Each button is drawn separately and held for the whole second with a chance of one in
        // three, so opposite buttons can be down together.
        for (const char* b : buttons) Hold(b, std::uniform_int_distribution<int>(0, 2)(rng) == 0);
        for (int k = 0; k < 50; ++k)
        {
            Step();
            lowest = std::min(lowest, Pos().y);
        }
        // Checked once per simulated second and measured from the settled height. Climbing the
        // kerb only raises the origin, so it cannot trip this.
        ASSERT_GT(Pos().y, restY - 0.15f) << "fell through at " << second << " s";
        // An up component of 0.5 is a lean of 60 degrees.
        ASSERT_GT(parts.root->transform.up().y, 0.5f) << "on its side at " << second << " s";
    }
    Figure("10 min of random input: lowest origin " + std::to_string(lowest - restY) + " m from rest");
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VanEnduranceTest, ::testing::ValuesIn(kVehicles),
                         [](const ::testing::TestParamInfo<Limits>& i) { return std::string(i.param.name); });

// The helpers read the van's pointer without a check, so this suite may be instantiated only with
// the van's row.
class VanDustTest : public HandlingTest
{
protected:
    int Playing() const
    {
        int n = 0;
        for (const Ref<ParticleSystem>& p : {parts.van->frontLeftDustParticleSystem, parts.van->frontRightDustParticleSystem,
                                              parts.van->rearLeftDustParticleSystem, parts.van->rearRightDustParticleSystem})
            n += p && p->isPlaying() ? 1 : 0;
        return n;
    }
    // Counted apart from the playing systems, because puffs already in the air can outlive the
    // moment their system stops.
    size_t Particles() const
    {
        size_t n = 0;
        for (const Ref<ParticleSystem>& p : {parts.van->frontLeftDustParticleSystem, parts.van->frontRightDustParticleSystem,
                                              parts.van->rearLeftDustParticleSystem, parts.van->rearRightDustParticleSystem})
            n += p ? p->particles().size() : 0;
        return n;
    }
};

TEST_P(VanDustTest, TheWheelsRaiseDustDrivingFastAndNoneAtRest)
{
    StepSeconds(2.0);
    EXPECT_EQ(Playing(), 0) << "at rest";
    EXPECT_EQ(Particles(), 0u);
    // Slowly away: still none.
    Hold("Accelerate", true);
    StepSeconds(0.5);
    // The dust threshold is in m/s, hence the 3.6. These are assertions because the dust checks
    // mean nothing if the van is on the wrong side of the threshold.
    ASSERT_LT(Kmh(), tuning.van.dustSpeed * 3.6f);
    EXPECT_EQ(Playing(), 0) << "pulling away at " << Kmh() << " km/h";
    StepSeconds(4.5);
    ASSERT_GT(Kmh(), tuning.van.dustSpeed * 3.6f);
    EXPECT_EQ(Playing(), 4) << "at " << Kmh() << " km/h";
    EXPECT_GT(Particles(), 20u);
    // Stopped again, the dust settles: the systems stop and their puffs die out.
    Hold("Accelerate", false);
    Hold("Brake", true);
    StepSeconds(4.0);
    // The last second gives remaining puffs time to die before they are counted.
    Hold("Brake", false);
    StepSeconds(1.0);
    EXPECT_LT(Kmh(), 0.05f);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(Particles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VanDustTest, ::testing::Values(kVehicles[0]),
                         [](const ::testing::TestParamInfo<Limits>& i) { return std::string(i.param.name); });

class BikeAtADropOffTest : public HandlingTest
{
};

TEST_P(BikeAtADropOffTest, WalkingPaceIsNoRestButStoppingIsAndTheSpeedValueSaysWhich)
{
    // A drop-off point around the bike's way, as the town lays them.
    SceneObject& point = scene->CreateObject("DropOff");
    point.layer = SceneLayers::Zone;
    point.transform.SetPosition({0, 1.0f, 8.0f});
    // The trigger spans z = 2 to 14 around a centre of 8. The bike's origin starts outside at 0,
    // and the loop below ends at 13, still inside.
    point.AddComponent<BoxCollider>(glm::vec3(4, 2, 12)).SetTrigger(true);
    point.AddComponent<DeliveryCollider>();
    parts.root->tag = "Vehicle";
    HubRecorder hub;
    // The last record for the action button wins, as later entries replace earlier ones; with none
    // recorded the button counts as not shown.
    auto offered = [&] {
        bool shown = false;
        for (const auto& b : hub.buttons)
            if (b.button == UIButtons::VehicleAction) shown = b.shown;
        return shown;
    };
    StepSeconds(1.0);
    // Through the zone at walking pace (4 to 6 km/h), the pedal pulsed to hold it.
    float slowest = 100.0f, fastest = 0.0f, lowestValue = 1e9f;
    // Measuring waits until the bike has first reached 4 km/h. Otherwise the standing start would
    // set the slowest speed to about zero.
    bool reached = false;
    while (Pos().z < 13.0f)
    {
        Hold("Accelerate", Kmh() < 5.0f);
        Step();
        if (Kmh() >= 4.0f) reached = true;
        if (!reached) continue;
        slowest = std::min(slowest, Kmh());
        fastest = std::max(fastest, Kmh());
        // At 25 times the km/h, 4 km/h reads about 100, so the floor of 50 checked below
        // corresponds to 2 km/h.
        lowestValue = std::min(lowestValue, SpeedValue());
        ASSERT_FALSE(offered()) << "offered at " << Kmh() << " km/h (speed value " << SpeedValue() << ")";
        ASSERT_LT(worstTilt, 100.0f);
    }
    EXPECT_GT(slowest, 3.0f);
    EXPECT_LT(fastest, 7.0f);
    // The bike's speed value (radius × π × rpm × 60 / 1000 × 50) is 25 times its km/h: far above rest at a walk.
    EXPECT_GT(lowestValue, 50.0f);
    // Stopped inside it, the action is offered.
    Hold("Accelerate", false);
    Hold("Brake", true);
    StepSeconds(0.6);
    // The brake is released before the wait, so the bike has to stay at rest by itself when the
    // offer is checked.
    Hold("Brake", false);
    StepSeconds(1.5);
    ASSERT_LT(Pos().z, 14.0f) << "still inside";
    EXPECT_LE(SpeedValue(), DeliveryCollider::kRestSpeed);
    EXPECT_TRUE(offered());
    Figure("walking pace " + std::to_string(slowest) + ".." + std::to_string(fastest) + " km/h: speed value at least " +
           std::to_string(lowestValue) + ", not offered; stopped: " + std::to_string(SpeedValue()) + ", offered");
}

INSTANTIATE_TEST_SUITE_P(Vehicles, BikeAtADropOffTest, ::testing::Values(kVehicles[1]),
                         [](const ::testing::TestParamInfo<Limits>& i) { return std::string(i.param.name); });
}

namespace
{
class ReversingThroughADropOffTest : public HandlingTest
{
};

TEST_P(ReversingThroughADropOffTest, BackingThroughIsNoRestAndStoppingInsideIs)
{
    // A drop-off point behind the vehicle, long enough to back right into it.
    SceneObject& point = scene->CreateObject("DropOff");
    point.layer = SceneLayers::Zone;
    point.transform.SetPosition({0, 1.0f, -11.0f});
    // The trigger spans z = -4 to -18, so the vehicle starts clear of it and the loop below stops
    // at -12, with 6 m to spare.
    point.AddComponent<BoxCollider>(glm::vec3(4, 2, 14)).SetTrigger(true);
    auto& drop = point.AddComponent<DeliveryCollider>();
    parts.root->tag = "Vehicle";
    HubRecorder hub;
    auto offered = [&] {
        bool shown = false;
        for (const auto& b : hub.buttons)
            if (b.button == UIButtons::VehicleAction) shown = b.shown;
        return shown;
    };
    StepSeconds(1.0);
    ASSERT_FALSE(drop.isCarInCollider);
    // Backing up the whole length of the point at its reverse pace.
    Hold("Decelerate", true);
    bool inside = false;
    float lowestValue = 0.0f, fastestBack = 0.0f;
    // 1500 steps allow 30 s; if the vehicle has not backed far enough by then, the position check
    // after the loop fails.
    for (int i = 0; i < 1500 && Pos().z > -12.0f; ++i)
    {
        Step();
        // Stays true once the vehicle has been inside, so from its first contact each further step
        // is checked for a wrong offer.
        inside |= drop.isCarInCollider;
        if (!inside) continue;
        lowestValue = std::min(lowestValue, SpeedValue());
        fastestBack = std::max(fastestBack, -ForwardKmh());
        ASSERT_FALSE(offered()) << "offered reversing at " << -ForwardKmh() << " km/h (speed value " << SpeedValue() << ")";
    }
    ASSERT_TRUE(inside);
    ASSERT_LE(Pos().z, -12.0f) << "backed in";
    // A plain upper bound on the speed value would take this for standing still, which is why rest
    // has to be judged by size and not by sign.
    EXPECT_LT(lowestValue, -DeliveryCollider::kRestSpeed) << "reversing reads as a negative speed value";
    // Pedal up, at a standstill inside: the action is offered.
    Hold("Decelerate", false);
    // No brake here: with the pedal up the vehicle must come to rest by itself, before the far
    // edge of the point.
    StepSeconds(2.5);
    ASSERT_GT(Pos().z, -16.0f) << "still inside";
    ASSERT_TRUE(drop.isCarInCollider);
    EXPECT_TRUE(DeliveryCollider::AtRest(SpeedValue())) << SpeedValue();
    EXPECT_TRUE(offered());
    Figure("reversing through at up to " + std::to_string(fastestBack) + " km/h: speed value down to " +
           std::to_string(lowestValue) + ", not offered; stopped: " + std::to_string(SpeedValue()) + ", offered");
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ReversingThroughADropOffTest, ::testing::Values(kVehicles[0], kVehicles[1]),
                         [](const ::testing::TestParamInfo<Limits>& i) { return std::string(i.param.name); });
}
