// The motorcycle's button rules: which named button drives and steers it,
// with what torque and angle, when two are held at once and when none is.
#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/SceneFixture.h"
#include "vehicles/MotorCycle.h"

namespace
{
// One row of the rule table: the buttons held, the value they carry and the torque and angle that
// must come out.
struct Buttons
{
    const char* name;
    bool accelerate, decelerate, left, right;
    float axis;          ///< raw value of every held button (0: held without a value)
    float torque;        ///< expected rear-wheel motor torque
    float steer;         ///< expected front-wheel steer angle
};

// Builds a fresh motorcycle for each row, with the wheels on child objects and handed to the
// MotorCycle component by pointer. The fixture keeps plain pointers to components that live in the
// scene and does not delete them.
class MotorCycleTest : public SceneFixture, public ::testing::WithParamInterface<Buttons>
{
protected:
    MotorCycleTest()
    {
        frameTime = 0.02;
        // Called for its effect on the scene, with the result dropped, before the body and the
        // wheels are added.
        scene->Service<PhysicsWorld>();
        SceneObject& root = scene->CreateObject("MotorCycle");
        auto& rb = root.AddComponent<Rigidbody>(180.0f);
        rb.SetKinematic(true);  // held still: only the rules are looked at
        front = &scene->CreateObject("Front", &root).AddComponent<WheelCollider>();
        rear = &scene->CreateObject("Rear", &root).AddComponent<WheelCollider>();
        moto = &root.AddComponent<MotorCycle>();
        moto->frontWheel = front;
        moto->rearWheel = rear;
        moto->vehicleObject.acceleration = 200.0f;
        // Negative on purpose: the Decelerate rows expect this value, sign included, as the motor
        // torque.
        moto->vehicleObject.deceleration = -120.0f;
        moto->vehicleObject.turnAngle = 20.0f;
        moto->vehicleObject.topSpeed = 50.0f;
    }
    // Writes the held state and the axis value together. A button that is up gets axis 0 whatever
    // the row says, so the value 1 in the NoneRollsFree row reaches no button.
    void Set(const char* name, bool held, float axis)
    {
        TouchControls& tc = TouchControls::Of(*scene);
        tc.SetButton(name, held);
        tc.SetAxis(name, held ? axis : 0.0f);
    }
    MotorCycle* moto = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

TEST_P(MotorCycleTest, TheNamedButtonsDriveAndSteerIt)
{
    const Buttons& b = GetParam();
    Set("Accelerate", b.accelerate, b.axis);
    Set("Decelerate", b.decelerate, b.axis);
    Set("TurnLeft", b.left, b.axis);
    Set("TurnRight", b.right, b.axis);
    Step(3);
    // The axis value scales the setting: HalfTrigger gives 0.5 × 200 = 100, and StickHalfLeft
    // gives 0.5 × 20 = 10, negative because left is the minus side. HeldWithoutValue has axis 0
    // and still expects the full 200.
    EXPECT_FLOAT_EQ(rear->motorTorque, b.torque);
    EXPECT_FLOAT_EQ(front->steerAngle, b.steer);
    EXPECT_FLOAT_EQ(moto->turnAngle(), b.steer);
    // A pedal held pulls without a brake; with both up the wheels hold lightly.
    const bool idle = !b.accelerate && !b.decelerate;
    // Compares two truth values, so the check holds whatever the default rollingHold is: with a
    // hold of zero, no brake is expected even when idle.
    EXPECT_EQ(rear->brakeTorque > 0.0f, idle && moto->rollingHold > 0.0f);
}

// In the rows with two buttons held, one wins outright and the values are not added: both pedals
// give -120, not 80, and both turns give 20, not 0. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, MotorCycleTest,
    ::testing::Values(Buttons{"Accelerate", true, false, false, false, 1.0f, 200.0f, 0.0f},
                      Buttons{"HalfTrigger", true, false, false, false, 0.5f, 100.0f, 0.0f},
                      Buttons{"HeldWithoutValue", true, false, false, false, 0.0f, 200.0f, 0.0f},
                      Buttons{"Decelerate", false, true, false, false, 1.0f, -120.0f, 0.0f},
                      Buttons{"BothPedalsDecelerateWins", true, true, false, false, 1.0f, -120.0f, 0.0f},
                      Buttons{"Right", false, false, false, true, 1.0f, 0.0f, 20.0f},
                      Buttons{"Left", false, false, true, false, 1.0f, 0.0f, -20.0f},
                      Buttons{"StickHalfLeft", false, false, true, false, 0.5f, 0.0f, -10.0f},
                      Buttons{"BothTurnsRightWins", false, false, true, true, 1.0f, 0.0f, 20.0f},
                      Buttons{"NoneRollsFree", false, false, false, false, 1.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<Buttons>& i) { return std::string(i.param.name); });

// A plain fixture without rows, because the one test here changes the buttons halfway through and
// sets up its own motorcycle.
class MotorCycleReleaseTest : public SceneFixture
{
};

TEST_F(MotorCycleReleaseTest, LetsGoOfTheTurnAndThePedal)
{
    frameTime = 0.02;
    scene->Service<PhysicsWorld>();
    SceneObject& root = scene->CreateObject("MotorCycle");
    root.AddComponent<Rigidbody>(180.0f).SetKinematic(true);
    auto* front = &scene->CreateObject("Front", &root).AddComponent<WheelCollider>();
    auto* rear = &scene->CreateObject("Rear", &root).AddComponent<WheelCollider>();
    auto& moto = root.AddComponent<MotorCycle>();
    moto.frontWheel = front;
    moto.rearWheel = rear;
    // Set explicitly so that the brake torque after the release can be checked as an exact number
    // on both wheels.
    moto.rollingHold = 30.0f;
    moto.vehicleObject.acceleration = 200.0f;
    moto.vehicleObject.turnAngle = 20.0f;
    moto.vehicleObject.topSpeed = 50.0f;
    TouchControls& tc = TouchControls::Of(*scene);
    // Only the held state is set, with no axis value, so the full 200 and -20 are expected below.
    tc.SetButton("Accelerate", true);
    tc.SetButton("TurnLeft", true);
    Step(3);
    // The press has to have worked before the release means anything; otherwise the zeros below
    // could pass on a motorcycle that never reacted.
    ASSERT_FLOAT_EQ(rear->motorTorque, 200.0f);
    ASSERT_FLOAT_EQ(front->steerAngle, -20.0f);
    tc.SetButton("Accelerate", false);
    tc.SetButton("TurnLeft", false);
    Step(3);
    EXPECT_FLOAT_EQ(rear->motorTorque, 0.0f) << "no pull left on the rear wheel";
    EXPECT_FLOAT_EQ(rear->brakeTorque, 30.0f);
    EXPECT_FLOAT_EQ(front->brakeTorque, 30.0f);
    EXPECT_FLOAT_EQ(front->steerAngle, 0.0f) << "straight again";
}
}
