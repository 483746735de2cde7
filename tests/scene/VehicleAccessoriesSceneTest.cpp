// The accessories built onto a stand-in vehicle root in a real scene: every
// toggle by its key and by its on-screen button, the lights following
// boarding, the doors, and the cameras' switching.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "core/FPS_Constaints.h"
#include "core/GameKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Animator.h"
#include "platform/scene/MathUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "scene/Blocks.h"
#include "scene/VehicleAccessoriesScene.h"
#include "support/SceneFixture.h"
#include "vehicles/KTCustomButton.h"
#include "vehicles/KTInputController.h"
#include "vehicles/accessories/KTCameraSwitcher.h"
#include "vehicles/accessories/KTDoorMechanic.h"
#include "vehicles/accessories/KTFollowCamera.h"
#include "vehicles/accessories/KTOrbitCamera.h"
#include "vehicles/accessories/KTPoliceSiren.h"
#include "vehicles/accessories/KTToggleScripts.h"
#include "vehicles/accessories/KTVehicleDoor.h"
#include "vehicles/accessories/KTVehicleLightControl.h"
#include "vehicles/accessories/VehicleAccessoriesBoarding.h"

namespace
{
// Full size of the body along the vehicle's own axes: x across, y up, z lengthwise.
const glm::vec3 kBody{2.0f, 2.2f, 5.0f};

class VehicleAccessoriesSceneTest : public SceneFixture
{
protected:
    // Builds everything a test needs in one load: services, canvas, driving input with its pedal,
    // the van, the output camera and the walking camera. The accessories come last because they
    // attach to the van, the input and the driver controls. The Step after EndLoad runs a first
    // frame before the test body starts.
    VehicleAccessoriesSceneTest()
    {
        AudioSystem::Init(true);
        // The same size is given to the renderer below, so button rectangles and points projected
        // by the camera share one pixel space with the pointer.
        Canvas::SetScreenSize({1920.0f, 1080.0f});
        scene->BeginLoad();
        TouchControls::Of(*scene).bindings().table = GameKeys::Table();
        scene->Service<PhysicsWorld>();
        scene->Service<UIEventSystem>();
        scene->Service<CameraBrain>();
        SceneObject& ui = scene->CreateObject("UI");
        ui.AddComponent<Canvas>().referenceResolution = {1360.0f, 1080.0f};
        driverControls = &scene->CreateObject("DriverControls", &ui);
        driverControls->AddComponent<UIRect>().Stretch();
        // The driving input with its brake pedal (the pedal's own wiring is the driving controls').
        input = &scene->CreateObject("DrivingInput").AddComponent<KTInputController>();
        SceneObject& pedal = scene->CreateObject("Brake", driverControls);
        pedal.AddComponent<UIRect>().Pin({1.0f, 0.0f}, {170, 150}, {-320, 140});
        pedal.AddComponent<Image>();
        pedal.AddComponent<Button>();
        input->brakeButton = &pedal.AddComponent<KTCustomButton>();
        // The stand-in vehicle: a root on the road, turned a quarter, with its body.
        SceneObject& town = scene->CreateObject("Town");
        van = &scene->CreateObject("Van", &town);
        van->transform.SetPosition({6.0f, 0.0f, -8.8f});
        van->transform.SetRotation(EulerMath::Yaw(90.0f));
        Blocks::Look body;
        body.material = Material::Color({0.9f, 0.9f, 0.92f, 1.0f});
        // Box centres its shape, so half the height is added to the clearance: 0.35 + 1.1 = 1.45,
        // which makes the body span 0.35 to 2.55 above the root.
        Blocks::Box(*scene, van, "Body", {0.0f, 0.35f + kBody.y * 0.5f, 0.0f}, kBody, body);
        // The view the game sees through, driven by the camera brain.
        SceneObject& eye = scene->CreateObject("MainCamera");
        eye.tag = "MainCamera";
        output = &eye.AddComponent<Camera>();
        scene->Service<CameraBrain>().output = output;
        walker = &scene->CreateObject("PlayerCamera");
        // The walking camera stays enabled throughout; the vehicle cameras have to win over it
        // while the player is aboard and give way again on leaving.
        walker->AddComponent<VirtualCamera>().priority = 1;
        scene->Service<Renderer>().SetViewSize(1920, 1080);
        acc = VehicleAccessoriesScene::Build(*scene, *van, kBody, *input, driverControls);
        scene->EndLoad();
        Step();
    }
    // Pairs with the Init in the constructor, so each test starts and ends its own audio.
    ~VehicleAccessoriesSceneTest() override { AudioSystem::Shutdown(); }

    Input& in() { return Input::Of(*scene); }
    // Holds the key for one frame and then runs another with it released, so a call costs two
    // frames. Tests that measure time have to count the second one.
    void Key(KeyCode k)
    {
        in().OnKey(k, true);
        Step();
        in().OnKey(k, false);
        Step();
    }
    // Moves the pointer before the button changes, so the press lands at the new place. It runs no
    // frame itself, which lets a caller put a whole click inside one frame.
    void PressAt(glm::vec2 p, bool down)
    {
        in().OnMouseMove(p, {0, 0});
        in().OnMouseButton(MouseButton::Left, down);
    }
    glm::vec2 CentreOf(const KTCustomButton& b) { return UIRect::ScreenRectOf(b.gameObject()).Center(); }
    // Takes the button's place from its laid-out screen rectangle, so the tests hold wherever the
    // layout puts it. Press and release each get their own frame.
    void Tap(const SceneObject& button)
    {
        const glm::vec2 p = UIRect::ScreenRectOf(button).Center();
        PressAt(p, true);
        Step();
        PressAt(p, false);
        Step();
    }
    void Board() { FPS_Constaints::enableVehicle.Raise(VehicelType::DeliveryVan); Step(); }
    void Leave() { FPS_Constaints::playerStateEnable.Raise(); Step(); }
    // An empty group or a null entry gives false even when asking for "all off", so lights that
    // were not built cannot pass as lights that are switched off.
    static bool AllActive(const std::vector<Ref<SceneObject>>& group, bool on)
    {
        for (const Ref<SceneObject>& o : group)
            if (!o || o->activeSelf() != on) return false;
        return !group.empty();
    }
    // Gives the angle in degrees without a direction. The absolute value is needed because q and
    // -q are the same rotation, and the cap at 1 keeps rounding from pushing acos out of its
    // domain. Two rotations 100 degrees apart have a dot product of cos 50, about 0.643, which
    // comes back as 100.
    static float AngleBetween(const glm::quat& a, const glm::quat& b)
    {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }

    // The objects below live in the scene; the fixture only points to them.
    SceneObject* driverControls = nullptr;
    SceneObject* walker = nullptr;
    SceneObject* van = nullptr;
    Camera* output = nullptr;
    KTInputController* input = nullptr;
    VehicleAccessoriesScene::Objects acc;
};
}

TEST_F(VehicleAccessoriesSceneTest, BoardingSwitchesTheLightControlAndTheCamerasOnAndLeavingOff)
{
    ASSERT_NE(acc.lights, nullptr);
    EXPECT_FALSE(acc.lights->enabled());
    EXPECT_FALSE(acc.cameras->activeSelf());
    // The boarding event is shared by all vehicles and carries the type, so a listener has to tell
    // its own vehicle from the others.
    FPS_Constaints::enableVehicle.Raise(VehicelType::DeliveryBike);
    Step();
    EXPECT_FALSE(acc.lights->enabled()) << "boarding the bike leaves the van's lights alone";

    Board();
    EXPECT_TRUE(acc.lights->enabled());
    EXPECT_TRUE(acc.cameras->activeSelf());
    Key(KeyCode::H);
    EXPECT_TRUE(acc.lights->headlightsOn());

    Leave();
    EXPECT_FALSE(acc.lights->enabled());
    EXPECT_FALSE(acc.cameras->activeSelf());
    // Disabled, it reads nothing and leaves the groups as they are.
    Key(KeyCode::H);
    EXPECT_TRUE(acc.lights->headlightsOn());
    EXPECT_TRUE(AllActive(acc.lights->headlightElements, true));
}

TEST_F(VehicleAccessoriesSceneTest, EachToggleAnswersItsKeyAndItsButton)
{
    Board();
    struct Case
    {
        const char* what;
        KeyCode key;
        KTCustomButton* button;
        std::function<bool()> state;
        std::function<const std::vector<Ref<SceneObject>>&()> group;
    };
    // The group lambdas spell out a reference return type. Without it they would return a copy,
    // and the reference handed on by std::function would refer to a vector already destroyed.
    const std::vector<Case> cases = {
        {"headlights", KeyCode::H, acc.lightsButton, [&] { return acc.lights->headlightsOn(); },
         [&]() -> const auto& { return acc.lights->headlightElements; }},
        {"extra lights", KeyCode::E, acc.extraButton, [&] { return acc.lights->extraOn(); },
         [&]() -> const auto& { return acc.lights->extraLightsElements; }},
        {"indicators", KeyCode::T, acc.signalButton, [&] { return acc.lights->indicatorsOn(); },
         [&]() -> const auto& { return acc.lights->signalElements; }},
        {"siren", KeyCode::P, acc.sirenButton, [&] { return acc.siren->sirenOn(); },
         [&]() -> const auto& { return acc.siren->blueLights; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button, nullptr);
        // Each device must start off. Two key presses and then two taps bring it back to off, so
        // key and button are shown to flip the same state in both directions.
        EXPECT_FALSE(c.state());
        Key(c.key);
        EXPECT_TRUE(c.state());
        Key(c.key);
        EXPECT_FALSE(c.state());
        EXPECT_TRUE(AllActive(c.group(), false));
        Tap(c.button->gameObject());
        EXPECT_TRUE(c.state());
        Tap(c.button->gameObject());
        EXPECT_FALSE(c.state());
        EXPECT_TRUE(AllActive(c.group(), false));
    }
}

TEST_F(VehicleAccessoriesSceneTest, AKeyAndATapInOneFrameFlipOnceAndTheTapFlipsAgainNextFrame)
{
    Board();
    const glm::vec2 p = CentreOf(*acc.lightsButton);
    // The key stays down through both frames below, so the second flip has to come from the click
    // and not from a new key press.
    in().OnKey(KeyCode::H, true);
    PressAt(p, true);
    PressAt(p, false);  // a whole tap within the frame: its click lands this frame
    Step();
    EXPECT_TRUE(acc.lights->headlightsOn());
    Step();
    EXPECT_FALSE(acc.lights->headlightsOn()) << "the pending click flips them back on the next frame";
    // Releasing the key and running one more frame shows that neither the release nor a leftover
    // click flips them again.
    in().OnKey(KeyCode::H, false);
    Step();
    EXPECT_FALSE(acc.lights->headlightsOn());
}

TEST_F(VehicleAccessoriesSceneTest, IndicatorsBlinkHalfASecondOnAndOffStartingOnWithOneRoutine)
{
    Board();
    Key(KeyCode::T);  // on, then one more frame
    EXPECT_TRUE(AllActive(acc.lights->signalElements, true));
    EXPECT_EQ(acc.lights->blinkRoutines(), 1);
    // Key has already run one frame past the switch-on, so half a second from here ends just after
    // the first change, and the next half second just after the second.
    StepSeconds(0.5);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, false));
    StepSeconds(0.5);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, true));

    // Off and on again within half a second: one routine, blinking from on.
    Key(KeyCode::T);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, false));
    EXPECT_EQ(acc.lights->blinkRoutines(), 0);
    Key(KeyCode::T);
    EXPECT_EQ(acc.lights->blinkRoutines(), 1);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, true));
    // Measured from the new start, this stops just short of the half second, so the lights are
    // still on. A wait left over from the first round would end earlier and turn them off too
    // soon.
    StepSeconds(0.45);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, true));
    StepSeconds(0.05);
    EXPECT_TRUE(AllActive(acc.lights->signalElements, false));
}

TEST_F(VehicleAccessoriesSceneTest, BrakeLightsFollowTheBrakePedalAndReverseLightsTheReverseKey)
{
    Board();
    in().OnKey(KeyCode::Space, true);
    // Several frames are run, so lights that reacted late to the key would still be caught.
    Step(3);
    EXPECT_TRUE(AllActive(acc.lights->brakeLightsElements, false)) << "the key alone leaves them off";
    in().OnKey(KeyCode::Space, false);

    // The lights follow the on-screen pedal that the input holds as brakeButton, so the pointer is
    // pressed on that button's centre and held there.
    const glm::vec2 pedal = CentreOf(*input->brakeButton);
    PressAt(pedal, true);
    Step(2);
    EXPECT_TRUE(AllActive(acc.lights->brakeLightsElements, true));
    PressAt(pedal, false);
    Step();
    EXPECT_TRUE(AllActive(acc.lights->brakeLightsElements, false));

    in().OnKey(KeyCode::S, true);
    Step(2);
    EXPECT_TRUE(AllActive(acc.lights->reverseLightsElements, true));
    in().OnKey(KeyCode::S, false);
    Step();
    EXPECT_TRUE(AllActive(acc.lights->reverseLightsElements, false));
}

TEST_F(VehicleAccessoriesSceneTest, TheSirenSoundsAndFlickersEveryTenthOfASecondWhileOn)
{
    Board();
    AudioSource* sound = acc.siren->sirenSound.Get();
    ASSERT_NE(sound, nullptr);
    Key(KeyCode::P);
    EXPECT_TRUE(sound->isClipPlaying());
    // Key has already run two frames with the siren on, so the count is taken as a difference from
    // here instead of being assumed to start at zero.
    const int before = acc.siren->flickers();
    StepSeconds(1.0);
    // One flicker each 0.1 s of game time (waits end on whole frames).
    EXPECT_NEAR(acc.siren->flickers() - before, 10, 1);
    // Blue lights flip on every flicker; they were set on when the siren went on.
    const bool blueOn = acc.siren->flickers() % 2 == 0;
    // The total since the siren was built gives the parity, which works because it has been
    // switched on once: after 10 flips the blue lights are on again, after 11 they are off.
    EXPECT_TRUE(AllActive(acc.siren->blueLights, blueOn));
    Key(KeyCode::P);
    EXPECT_FALSE(sound->isClipPlaying());
    // Switching off has to end the flicker routine as well as the sound. Half a second would be
    // room for about five more flickers, so an unchanged count shows that it stopped, and both
    // colours must end dark whichever was lit.
    const int stopped = acc.siren->flickers();
    StepSeconds(0.5);
    EXPECT_EQ(acc.siren->flickers(), stopped);
    EXPECT_TRUE(AllActive(acc.siren->redLights, false));
    EXPECT_TRUE(AllActive(acc.siren->blueLights, false));
}

TEST_F(VehicleAccessoriesSceneTest, TheRearDoorsSwingOpenAndShutOnTheirKey)
{
    // Nobody boards in this test, so the doors answer their key without a driver. The shut
    // rotation is read before the first press because both angles below are measured from it.
    const glm::quat shut = acc.rearLeft->transform().localRotation();
    Key(KeyCode::R);
    EXPECT_TRUE(acc.rearLeft->isOpenNow());
    EXPECT_TRUE(acc.rearRight->isOpenNow());
    StepSeconds(1.0);
    EXPECT_FALSE(acc.rearLeft->swinging());
    EXPECT_NEAR(AngleBetween(shut, acc.rearLeft->transform().localRotation()), 100.0f, 0.5f);
    // The left leaf swings out backwards: its far edge (toward +x when shut) now points to the back (-z).
    const glm::vec3 edge = acc.rearLeft->transform().localRotation() * glm::vec3(1, 0, 0);
    // The angle above has no sign, so this settles the direction. A leaf pointing to +x and turned
    // 100 degrees towards the back ends near z = -0.98; swung the other way it would end near
    // +0.98. The rotation is local, so the van's own quarter turn does not enter.
    EXPECT_LT(edge.z, -0.9f);
    Key(KeyCode::R);
    StepSeconds(1.0);
    EXPECT_NEAR(AngleBetween(shut, acc.rearLeft->transform().localRotation()), 0.0f, 0.5f);
}

TEST_F(VehicleAccessoriesSceneTest, AClickOnTheSideDoorSlidesItOpenAndAnotherShut)
{
    KTVehicleDoor* door = acc.sideDoor;
    SceneObject& obj = door->gameObject();
    const glm::vec3 shut = obj.transform.localPosition();
    // The walking view: from the kerb side, looking at the door.
    const glm::vec3 centre = obj.transform.position();
    // The van stands turned a quarter, so its side has to be taken through its transform; the
    // world's x axis would not point out of the door.
    const glm::vec3 side = van->transform.TransformDirection({1, 0, 0});
    // Six units out from the door and looking straight back at it, which puts the door's centre in
    // the middle of the view.
    walker->transform.SetPositionAndRotation(centre + side * 6.0f, EulerMath::LookRotation(-side));
    Step(3);  // the output camera takes the view; the colliders their places
    // A free pointer, as on a touch screen: the click lands where it points.
    TouchControls::Of(*scene).bindings().captureOnClick = false;
    // Must follow the steps above, or the projection would use the camera's earlier place. The
    // conversion to vec2 drops the depth and leaves the pixel.
    const glm::vec2 onDoor = glm::vec2(output->WorldToScreenPoint(centre));

    // A click beside the door does nothing.
    PressAt(onDoor + glm::vec2(700, 0), true);
    Step();
    PressAt(onDoor + glm::vec2(700, 0), false);
    Step();
    EXPECT_FALSE(door->isOpenNow());

    PressAt(onDoor, true);
    Step();
    PressAt(onDoor, false);
    // Checked before another frame runs, so the door opened on the press and did not wait for the
    // release.
    EXPECT_TRUE(door->isOpenNow());
    StepSeconds(1.0);
    Animator* anim = door->doorAnimator.Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->GetBool("IsOpen"));
    // After the slide the door must rest on the end position of its own motion, and the next line
    // makes sure that this lies well away from where it was shut.
    EXPECT_NEAR(glm::length(obj.transform.localPosition() - anim->motions[0].onPosition), 0.0f, 1e-4f);
    EXPECT_GT(glm::length(obj.transform.localPosition() - shut), 1.0f);
}

TEST_F(VehicleAccessoriesSceneTest, WithThePointerCapturedForLookingTheCrosshairAimsTheClick)
{
    // Here captureOnClick keeps its default, unlike in the test before, so the first click takes
    // the pointer and aiming passes to the middle of the view.
    KTVehicleDoor* door = acc.sideDoor;
    const glm::vec3 centre = door->transform().position();
    const glm::vec3 side = van->transform.TransformDirection({1, 0, 0});
    walker->transform.SetPositionAndRotation(centre + side * 6.0f, EulerMath::LookRotation(-side));
    Step(3);
    // A click in a corner of the view: it captures the pointer, and the
    // crosshair in the middle, on the door, is where it lands.
    PressAt({100, 100}, true);
    Step();
    PressAt({100, 100}, false);
    Step();
    // An assertion, because the rest of the test has no meaning with a free pointer: a click at
    // (100, 100) would then be aimed at the corner.
    ASSERT_TRUE(in().pointerCaptured());
    EXPECT_TRUE(door->isOpenNow());
    // Looking away, a click misses it.
    walker->transform.SetRotation(EulerMath::LookRotation(side));
    Step(2);
    PressAt({100, 100}, true);
    Step();
    PressAt({100, 100}, false);
    Step();
    // A click that hit the door again would have toggled it shut, so a door still open shows that
    // this one missed.
    EXPECT_TRUE(door->isOpenNow());
}

TEST_F(VehicleAccessoriesSceneTest, TheCameraSwitcherCyclesTheVehicleCamerasByKeyAndButton)
{
    Board();
    Step();
    CameraBrain& brain = scene->Service<CameraBrain>();
    // The accessories register their cameras with the driving input, and the switcher steps
    // through that list: the chase view first, then the orbit view.
    ASSERT_EQ(input->cameras.size(), 2u);
    VirtualCamera* chase = input->cameras[0].Get();
    VirtualCamera* orbit = input->cameras[1].Get();
    EXPECT_EQ(acc.switcher->current(), chase);
    EXPECT_TRUE(chase->enabled());
    EXPECT_FALSE(orbit->enabled());
    // Both sides are checked, the component that is enabled and the camera the brain shows, since
    // an enabled camera could still lose to another by priority.
    EXPECT_EQ(brain.Live(), chase);

    Key(KeyCode::C);
    EXPECT_EQ(acc.switcher->current(), orbit);
    EXPECT_FALSE(chase->enabled());
    EXPECT_EQ(brain.Live(), orbit);
    // With two cameras the index goes from 0 to 1 on the key and wraps back to 0 on this tap.
    Tap(acc.cameraButton->gameObject());
    EXPECT_EQ(acc.switcher->current(), chase) << "after the last, the first again";
    EXPECT_EQ(acc.switcher->index(), 0);

    // Leaving puts the vehicle cameras away: the walking view is live again.
    Leave();
    EXPECT_NE(brain.Live(), chase);
}

TEST_F(VehicleAccessoriesSceneTest, TheOrbitRigsKeysPickOrbitingOrFollowing)
{
    Board();
    // The rig holds two components that would both move the camera, so one is enabled at a time.
    // The chase camera is the live one after boarding, so these keys work even while the orbit
    // view is not shown.
    EXPECT_TRUE(acc.orbit->enabled());
    EXPECT_FALSE(acc.orbitFollow->enabled());
    Key(KeyCode::Alpha2);
    EXPECT_FALSE(acc.orbit->enabled());
    EXPECT_TRUE(acc.orbitFollow->enabled());
    Key(KeyCode::Alpha2);
    EXPECT_TRUE(acc.orbitFollow->enabled()) << "an entry's key only ever enables its own component";
    Key(KeyCode::Alpha1);
    EXPECT_TRUE(acc.orbit->enabled());
    EXPECT_FALSE(acc.orbitFollow->enabled());
}

TEST_F(VehicleAccessoriesSceneTest, TheButtonsStandClearOfThePedalsAndOfEachOther)
{
    std::vector<const SceneObject*> ours;
    for (KTCustomButton* b : {acc.lightsButton, acc.signalButton, acc.extraButton, acc.sirenButton})
        ours.push_back(&b->gameObject());
    ours.push_back(&acc.cameraButton->gameObject());
    // Boxes overlap when their ranges cross on both axes. The comparisons are strict, so buttons
    // that merely touch pass: a right edge at 100 and a left edge at 100 do not count.
    auto overlap = [](const UIBox& a, const UIBox& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    const UIBox pedal = UIRect::ScreenRectOf(input->brakeButton->gameObject());
    for (size_t i = 0; i < ours.size(); ++i)
    {
        const UIBox r = UIRect::ScreenRectOf(*ours[i]);
        // A button with no width could slip through the overlap checks, so it has to have a size
        // first.
        EXPECT_GT(r.Size().x, 0.0f);
        EXPECT_FALSE(overlap(r, pedal)) << ours[i]->name;
        EXPECT_LE(r.max.x, 1920.0f);
        // Screen y grows upwards here, so the limit is 1080 - 140 = 940 and a button's top edge
        // must stay under it.
        EXPECT_LT(r.max.y, 1080.0f - 140.0f) << ours[i]->name << " stays below the top bar and the shop button";
        // Starting at i + 1 compares each pair once and keeps a button from being tested against
        // itself; five buttons give ten pairs.
        for (size_t j = i + 1; j < ours.size(); ++j)
            EXPECT_FALSE(overlap(r, UIRect::ScreenRectOf(*ours[j]))) << ours[i]->name << " / " << ours[j]->name;
    }
}

TEST_F(VehicleAccessoriesSceneTest, MudguardsKeepWithTheirWheelsWithoutSpinning)
{
    // A second vehicle beside the fixture's van, with wheels of its own and turned 30 degrees, so
    // a guard that took world axes for the car's would show.
    SceneObject& car = scene->CreateObject("Car");
    car.transform.SetPosition({-10.0f, 0.0f, 0.0f});
    car.transform.SetRotation(EulerMath::Yaw(30.0f));
    SceneObject& front = scene->CreateObject("WheelFront", &car);
    front.transform.SetLocalPosition({0.8f, 0.35f, 1.4f});
    SceneObject& rear = scene->CreateObject("WheelRear", &car);
    rear.transform.SetLocalPosition({0.8f, 0.35f, -1.3f});
    VehicleAccessoriesScene::Options o;
    o.wheels = {&front, &rear};
    o.wheelRadius = 0.3f;
    // Turns off this set's own listening to the boarding events, which the end of the test relies
    // on.
    o.followHub = false;
    auto extra = VehicleAccessoriesScene::Build(*scene, car, kBody, *input, nullptr, o);
    ASSERT_EQ(extra.mudguards.size(), 2u);
    Step();
    // The suspension lifts the front wheel, the steering turns it and it spins.
    front.transform.SetLocalPosition({0.8f, 0.45f, 1.4f});
    // The wheel gets 135 degrees of spin and 20 of steering at once, so a guard that copied either
    // one would no longer match the car's rotation.
    front.transform.SetLocalRotation(EulerMath::FromEuler({135.0f, 20.0f, 0.0f}));
    Step();
    SceneObject* guard = extra.mudguards[0];
    EXPECT_NEAR(glm::length(guard->transform.position() - front.transform.position()), 0.0f, 1e-5f);
    EXPECT_NEAR(AngleBetween(guard->transform.rotation(), car.transform.rotation()), 0.0f, 0.01f)
        << "it does not turn with the wheel";
    const glm::vec3 top = guard->transform.Find("Guard")->position();
    // Wheel centre 0.45, radius 0.3 and a gap of 0.06 put the guard at 0.81. The car stands at
    // height 0 and is turned about the vertical alone, so local and world heights agree.
    EXPECT_NEAR(top.y, 0.45f + 0.3f + 0.06f, 1e-5f);
    // The rear wheel was not moved, so its guard must still sit on it: each guard follows its own
    // wheel.
    EXPECT_NEAR(glm::length(extra.mudguards[1]->transform.position() - rear.transform.position()), 0.0f, 1e-5f);
    FPS_Constaints::enableVehicle.Raise(VehicelType::DeliveryVan);
    Step();
    EXPECT_FALSE(extra.lights->enabled()) << "without following the hub, only the vehicle's boarding switches it";
    // The same event does reach the van's set, so the lights staying off above are due to the
    // option and not to an event that went unheard.
    EXPECT_TRUE(acc.lights->enabled());
    FPS_Constaints::playerStateEnable.Raise();
}
