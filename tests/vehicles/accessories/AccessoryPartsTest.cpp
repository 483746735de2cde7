// The small accessories on their own: script toggles, wheel-locked parts,
// the spinner, the desktop keys, and the light control's groups.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"
#include "vehicles/accessories/KTExitApplication.h"
#include "vehicles/accessories/KTLockRotation.h"
#include "vehicles/accessories/KTObjectRotator.h"
#include "vehicles/accessories/KTToggleScripts.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

namespace
{
// Has no behaviour of its own, so the only thing the toggles can change on it is its enabled flag.
class Marker : public Component
{
};

class AccessoryPartsTest : public SceneFixture
{
protected:
    Input& in() { return Input::Of(*scene); }
    // All the keys go down before a single Step, so they count as pressed in the same frame. The
    // release gets its own Step, so that a later Press of the same key is a new press.
    void Press(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode k : keys) in().OnKey(k, true);
        Step();
        for (KeyCode k : keys) in().OnKey(k, false);
        Step();
    }
};
}

TEST_F(AccessoryPartsTest, ToggleScriptsEnableOnlyThePressedEntryAndTheLastPressedWins)
{
    SceneObject& o = scene->CreateObject("Rig");
    auto& a = o.AddComponent<Marker>();
    auto& b = o.AddComponent<Marker>();
    auto& c = o.AddComponent<Marker>();
    auto& t = o.AddComponent<KTToggleScripts>();
    Step();
    Press({KeyCode::Alpha1});  // an empty list does nothing
    EXPECT_TRUE(a.enabled() && b.enabled() && c.enabled());

    t.scriptToggles = {{&a, KeyCode::Alpha1}, {&b, KeyCode::Alpha2}, {&c, KeyCode::Alpha3}};
    Press({KeyCode::Alpha2});
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(b.enabled());
    EXPECT_FALSE(c.enabled());
    // Alpha3 is sent first and Alpha1 second, yet c stays on: the order of the list decides, not
    // the order of the keys.
    Press({KeyCode::Alpha3, KeyCode::Alpha1});  // one frame: the later entry in the list wins
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(c.enabled());
    // A key that belongs to no entry leaves the last choice standing.
    Press({KeyCode::Alpha4});
    EXPECT_TRUE(c.enabled());
}

TEST_F(AccessoryPartsTest, ALockedPartKeepsWithItsWheelAlongTheWheelsForward)
{
    SceneObject& car = scene->CreateObject("Car");
    SceneObject& wheel = scene->CreateObject("Wheel", &car);
    wheel.transform.SetLocalPosition({1.0f, 0.4f, 1.5f});
    SceneObject& guard = scene->CreateObject("Guard", &car);
    guard.transform.SetLocalPosition({1.0f, 0.4f, 0.25f});
    // Both objects are children of the car, so the part does not inherit the wheel's movement;
    // this link is its only tie to the wheel.
    guard.AddComponent<KTLockRotation>().wheel = &wheel;
    Step();
    // The wheel steers a quarter right and moves; the part follows its position, not its spin.
    wheel.transform.SetLocalRotation(EulerMath::Yaw(90.0f));
    wheel.transform.SetLocalPosition({2.0f, 0.5f, 3.0f});
    Step();
    // The expected place is (2.25, 0.5, 3): the wheel's position plus 0.25 along its forward,
    // which points along +x after the quarter turn. The 0.25 is the part's own starting local z,
    // not its 1.25 gap behind the wheel.
    EXPECT_NEAR(glm::length(guard.transform.position() - (glm::vec3(2.0f, 0.5f, 3.0f) + glm::vec3(0.25f, 0, 0))), 0.0f,
                1e-5f);
}

TEST_F(AccessoryPartsTest, TheSpinnerTurnsAboutItsOwnAxisAtItsRate)
{
    SceneObject& o = scene->CreateObject("Beacon");
    o.transform.SetLocalRotation(EulerMath::FromEuler({90.0f, 0.0f, 0.0f}));  // its own up now points forward
    auto& r = o.AddComponent<KTObjectRotator>();
    r.rotationSpeed = 90.0f;
    Step();
    // Taken after a first Step, so the measured second does not include the component's first
    // frame.
    const glm::quat start = o.transform.localRotation();
    StepSeconds(1.0);
    // With the inverse on the left, the difference is expressed in the object's own axes. The
    // other order would give the axis in the parent's space, where this object's up points
    // forward.
    const glm::quat turn = glm::inverse(start) * o.transform.localRotation();
    // At 60 frames a second one frame turns 1.5 degrees, so a tolerance of 1 degree notices a
    // single frame too many or too few.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 1.0f);
    const glm::vec3 axis = glm::axis(turn);
    // The absolute value accepts either sign of the axis, so the sense of the rotation is not
    // checked here.
    EXPECT_GT(std::abs(axis.y), 0.999f) << "about its own up";
}

TEST_F(AccessoryPartsTest, PageUpSwitchesFullScreenAndBackToTheRememberedWindowAndEscapeQuits)
{
    // The quit request and the full-screen flag are static and outlive the scene, so the test sets
    // both to a known state first.
    Application::ClearQuit();
    Application::SetFullScreen(false);
    // This is the size that must be asked for again on leaving full screen.
    scene->Service<Renderer>().SetViewSize(1024, 600);
    SceneObject& o = scene->CreateObject("App");
    auto& exit = o.AddComponent<KTExitApplication>();
    Step();
    Press({KeyCode::PageDown});
    EXPECT_FALSE(Application::fullScreen());
    Press({KeyCode::PageUp});
    EXPECT_TRUE(exit.fullscreen());
    EXPECT_TRUE(Application::fullScreen());
    Press({KeyCode::PageUp});
    EXPECT_FALSE(Application::fullScreen());
    EXPECT_EQ(Application::requestedWidth(), 1024);
    EXPECT_EQ(Application::requestedHeight(), 600);
    EXPECT_FALSE(Application::quitRequested());
    Press({KeyCode::Escape});
    EXPECT_TRUE(Application::quitRequested());
    // Clears the request just made, so that the check below can only see a new one.
    Application::ClearQuit();

    // With its quit key off (the game's own quit panel quits), Escape does nothing.
    exit.quitKey = KeyCode::None;
    Press({KeyCode::Escape});
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(AccessoryPartsTest, TheLightControlsOperationsSwitchWholeGroups)
{
    SceneObject& car = scene->CreateObject("Car");
    auto& l = car.AddComponent<KTVehicleLightControl>();
    std::vector<SceneObject*> lamps;
    for (int i = 0; i < 4; ++i)
    {
        SceneObject& lamp = scene->CreateObject("Lamp" + std::to_string(i), &car);
        // Every lamp starts off, so a lamp that is on later was switched on by its group.
        lamp.SetActive(false);
        lamps.push_back(&lamp);
    }
    l.reverseLightsElements = {lamps[0], lamps[1]};
    l.brakeLightsElements = {lamps[2], lamps[3]};
    l.ToggleReverseLights(true);
    EXPECT_TRUE(lamps[0]->activeSelf() && lamps[1]->activeSelf());
    EXPECT_FALSE(lamps[2]->activeSelf());
    l.ToggleBrakeLights(true);
    // Both groups are on at this point; switching one off must leave the other lit.
    l.ToggleReverseLights(false);
    EXPECT_FALSE(lamps[0]->activeSelf() || lamps[1]->activeSelf());
    EXPECT_TRUE(lamps[2]->activeSelf() && lamps[3]->activeSelf());
    // Stopping a blink that never started, or starting one twice, keeps at most one.
    l.StopFlickering();
    EXPECT_EQ(l.blinkRoutines(), 0);
    l.StartFlickering();
    l.StartFlickering();
    // No Step runs between the calls, so the count must be right as soon as each call returns.
    EXPECT_EQ(l.blinkRoutines(), 1);
    l.StopFlickering();
    EXPECT_EQ(l.blinkRoutines(), 0);
}
