/*
 * Checks how keyboard, mouse and controller input turns into the named axes and buttons the game
 * reads, and when a click captures or frees the pointer. Tests feed raw events to the scene's
 * Input, advance frames with Step, and read the result from TouchControls, which holds the game's
 * key table. Fed input is read after a Step, and the controls must exist before the first frame.
 * Pointer capture is the shared state: it decides whether mouse motion and clicks reach the game
 * or the UI.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/GameKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
class Bindings : public SceneFixture
{
protected:
    // A fixed size keeps pixel positions meaningful: the middle of the view is (960, 540), well
    // clear of the 200 by 200 panels that tests place in the bottom-left corner.
    Bindings() { Canvas::SetScreenSize({1920, 1080}); }
    Input& input() { return Input::Of(*scene); }
    /// The scene's touch controls, fed by the game's key table (as the world installs it).
    TouchControls& controls()
    {
        TouchControls& c = TouchControls::Of(*scene);
        // The table is installed just when it is empty, so repeated calls within a test return the
        // same controls and do not overwrite bindings already there.
        if (c.bindings().table.empty()) c.bindings().table = GameKeys::Table();
        return c;
    }
    // Captures the pointer with a click in the empty view and lets the click go.
    void Capture()
    {
        // Press and release each get a frame. The button ends up released, so the next press
        // counts as a new click made while captured.
        input().OnMouseButton(MouseButton::Left, true);
        Step();
        input().OnMouseButton(MouseButton::Left, false);
        Step();
    }
};

// Default dead zones of the table: sticks 0.15 (radial), triggers 0.05.
float Stick(float raw) { return (raw - 0.15f) / 0.85f; }
}

TEST_F(Bindings, KeyboardMouseAndControllerEachProduceTheNamedAxesAndButtons)
{
    struct Case
    {
        const char* what;
        std::function<void(Input&)> feed;
        // Whether the pointer is captured before the input is fed. The same mouse motion or right
        // click is expected to give zero when this is false.
        bool captured;
        std::string name;
        bool isButton;
        float axis;  // expected axis value (for a button: its raw value)
    };
    const float dt = 1.0f / 60.0f;  // look rate × frame time
    // Mouse motion counts 0.1 per pixel, so (50, -20) gives 5 and -2. The right trigger at 0.81
    // gives 0.76 / 0.95 = 0.8. The left trigger at 0.3 is past its dead zone, at about 0.26, yet
    // the button is expected to read 0 and not held.
    const std::vector<Case> cases = {
        {"W", [](Input& in) { in.OnKey(KeyCode::W, true); }, false, "Joystick Move Y", false, 1.0f},
        {"up arrow", [](Input& in) { in.OnKey(KeyCode::UpArrow, true); }, false, "Joystick Move Y", false, 1.0f},
        {"S", [](Input& in) { in.OnKey(KeyCode::S, true); }, false, "Joystick Move Y", false, -1.0f},
        {"A", [](Input& in) { in.OnKey(KeyCode::A, true); }, false, "Joystick Move X", false, -1.0f},
        {"right arrow", [](Input& in) { in.OnKey(KeyCode::RightArrow, true); }, false, "Joystick Move X", false, 1.0f},
        {"W and S cancel", [](Input& in) { in.OnKey(KeyCode::W, true); in.OnKey(KeyCode::S, true); }, false,
         "Joystick Move Y", false, 0.0f},
        {"left shift", [](Input& in) { in.OnKey(KeyCode::LeftShift, true); }, false, "Sprint", true, 1.0f},
        {"right shift", [](Input& in) { in.OnKey(KeyCode::RightShift, true); }, false, "Sprint", true, 1.0f},
        {"E", [](Input& in) { in.OnKey(KeyCode::E, true); }, false, "Use", true, 1.0f},
        {"Q", [](Input& in) { in.OnKey(KeyCode::Q, true); }, false, "Drop", true, 1.0f},
        {"F", [](Input& in) { in.OnKey(KeyCode::F, true); }, false, "Throw", true, 1.0f},
        {"captured mouse motion", [](Input& in) { in.OnMouseMove({0, 0}, {50, -20}); }, true, "Mouse X", false, 5.0f},
        {"captured mouse motion (y)", [](Input& in) { in.OnMouseMove({0, 0}, {50, -20}); }, true, "Mouse Y", false,
         -2.0f},
        {"free mouse motion does not look", [](Input& in) { in.OnMouseMove({0, 0}, {50, -20}); }, false, "Mouse X",
         false, 0.0f},
        {"captured left click", [](Input& in) { in.OnMouseButton(MouseButton::Left, true); }, true, "Use", true, 1.0f},
        {"captured right click", [](Input& in) { in.OnMouseButton(MouseButton::Right, true); }, true, "Throw", true,
         1.0f},
        {"free right click", [](Input& in) { in.OnMouseButton(MouseButton::Right, true); }, false, "Throw", true, 0.0f},
        {"left stick full right", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftX, 1.0f); }, false,
         "Joystick Move X", false, 1.0f},
        {"left stick half forward", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftY, 0.575f); }, false,
         "Joystick Move Y", false, Stick(0.575f)},
        {"left stick inside the dead zone", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftX, 0.1f); }, false,
         "Joystick Move X", false, 0.0f},
        {"right stick full right", [](Input& in) { in.OnControllerAxis(ControllerAxis::RightX, 1.0f); }, false,
         "Mouse X", false, 60.0f * dt},
        {"right stick half down", [](Input& in) { in.OnControllerAxis(ControllerAxis::RightY, -0.575f); }, false,
         "Mouse Y", false, -Stick(0.575f) * 60.0f * dt},
        {"left stick click", [](Input& in) { in.OnControllerButton(ControllerButton::LeftStick, true); }, false,
         "Sprint", true, 1.0f},
        {"south", [](Input& in) { in.OnControllerButton(ControllerButton::South, true); }, false, "Use", true, 1.0f},
        {"east", [](Input& in) { in.OnControllerButton(ControllerButton::East, true); }, false, "Drop", true, 1.0f},
        {"west", [](Input& in) { in.OnControllerButton(ControllerButton::West, true); }, false, "Throw", true, 1.0f},
        {"right trigger", [](Input& in) { in.OnControllerAxis(ControllerAxis::RightTrigger, 0.81f); }, false,
         "Accelerate", true, (0.81f - 0.05f) / 0.95f},
        {"light left trigger", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftTrigger, 0.3f); }, false,
         "Decelerate", true, 0.0f},
        {"left stick left turns", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftX, -1.0f); }, false,
         "TurnLeft", true, 1.0f},
        {"left stick left is no right turn", [](Input& in) { in.OnControllerAxis(ControllerAxis::LeftX, -1.0f); },
         false, "TurnRight", true, 0.0f},
        {"D", [](Input& in) { in.OnKey(KeyCode::D, true); }, false, "TurnRight", true, 1.0f},
    };
    for (const Case& c : cases)
    {
        // Input and controls are looked up through the scene, so a new scene keeps keys, sticks
        // and capture from one case out of the next.
        scene = std::make_unique<Scene>();
        controls();  // the package and its bindings exist before the first frame
        Step();      // a frame so that the look rate has a frame time
        if (c.captured) Capture();
        c.feed(input());
        // Exactly one frame follows the feed. A second one would end the press edge and make the
        // GetButtonDown check below fail.
        Step();
        EXPECT_NEAR(controls().GetAxis(c.name), c.axis, 1e-5f) << c.what;
        if (c.isButton)
        {
            // A button row's axis value also serves as its pressed state: anything other than
            // exact zero is expected to be held and newly pressed.
            bool expectHeld = c.axis != 0.0f;
            EXPECT_EQ(controls().GetButton(c.name), expectHeld) << c.what;
            EXPECT_EQ(controls().GetButtonDown(c.name), expectHeld) << c.what;
        }
    }
}

TEST_F(Bindings, ButtonEdgesOfAHeldKeyLastOneFrame)
{
    controls();
    // The key goes down once and is not fed again. The first frame shows the press edge, the
    // second just the hold, the frame after the release shows the release edge, and the last shows
    // neither.
    input().OnKey(KeyCode::LeftShift, true);
    Step();
    EXPECT_TRUE(controls().GetButtonDown("Sprint"));
    Step();
    EXPECT_TRUE(controls().GetButton("Sprint"));
    EXPECT_FALSE(controls().GetButtonDown("Sprint"));
    input().OnKey(KeyCode::LeftShift, false);
    Step();
    EXPECT_FALSE(controls().GetButton("Sprint"));
    EXPECT_TRUE(controls().GetButtonUp("Sprint"));
    Step();
    EXPECT_FALSE(controls().GetButtonUp("Sprint"));
}

TEST_F(Bindings, StickSourcesSumAndClampWhileLookSourcesAdd)
{
    controls();
    Step();
    Capture();
    input().OnKey(KeyCode::D, true);
    input().OnControllerAxis(ControllerAxis::LeftX, 1.0f);
    input().OnControllerAxis(ControllerAxis::LeftY, -1.0f);
    input().OnKey(KeyCode::W, true);
    input().OnMouseMove({0, 0}, {30, 0});
    input().OnControllerAxis(ControllerAxis::RightX, 1.0f);
    // The value set by a script is one more source in the sum and does not replace the key or the
    // stick.
    controls().SetAxis("Joystick Move Y", 0.5f);  // a script holding the stick half forward
    Step();
    // Sideways: key 1 + stick 1 = 2, clamped to 1.
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move X"), 1.0f);
    // Forward: key 1 + script 0.5 + stick (-1, 1) after the radial dead zone (the stick is clamped to length 1).
    float stickY = -1.0f / std::sqrt(2.0f);
    // The sum is 1.5 - 0.7071 = 0.7929. Clamping key plus script to 1 before adding the stick
    // would give 0.2929, so this also shows that the limit applies to the total.
    EXPECT_NEAR(controls().GetAxis("Joystick Move Y"), std::clamp(1.5f + stickY, -1.0f, 1.0f), 1e-5f);
    // Look: 30 px × 0.1 + 60 per second × 1/60 s, not clamped.
    EXPECT_NEAR(controls().GetAxis("Mouse X"), 3.0f + 1.0f, 1e-5f);
}

TEST_F(Bindings, AClickInTheViewCapturesTheClickDoesNotUseAndEscapeReleases)
{
    controls();
    input().OnMouseMove({400, 300}, {0, 0});
    input().OnMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_TRUE(input().pointerCaptured());
    EXPECT_FALSE(controls().GetButton("Use")) << "the capturing click is not a use";
    // The left button is still down from the capturing click. Motion already looks around, 10 px
    // giving 1.0, while the held button must not turn into a use.
    input().OnMouseMove({400, 300}, {10, 0});
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Mouse X"), 1.0f);
    EXPECT_FALSE(controls().GetButton("Use"));
    // A release and a new press are needed before the left button can act as a use.
    input().OnMouseButton(MouseButton::Left, false);
    Step();
    input().OnMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_TRUE(controls().GetButtonDown("Use")) << "a click while captured uses";

    // Escape and the motion arrive in the same frame, with the left button still held. The release
    // of the pointer must already take effect for that frame's look and use.
    input().OnKey(KeyCode::Escape, true);
    input().OnMouseMove({400, 300}, {10, 0});
    Step();
    EXPECT_FALSE(input().pointerCaptured());
    EXPECT_EQ(controls().GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(controls().GetButton("Use")) << "the held button stops using once the pointer is free";
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 1.0f) << "the raw device axis is not gated";
}

TEST_F(Bindings, AClickOnTheUIOrWithCaptureOffDoesNotCapture)
{
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    SceneObject& panel = scene->CreateObject("Panel", &ui);
    panel.AddComponent<UIRect>().Pin({0, 0}, {200, 200}, {0, 0});  // bottom-left corner, 200×200 px
    panel.AddComponent<Image>();
    controls();
    Step();

    // The point (100, 100) lies inside the panel, which covers 0 to 200 on both axes.
    input().OnMouseMove({100, 100}, {0, 0});
    // Press and release both come before the Step, so a whole click has to be noticed within one
    // frame.
    input().OnMouseButton(MouseButton::Left, true);
    input().OnMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_FALSE(input().pointerCaptured()) << "a click on a panel";

    controls().bindings().captureOnClick = false;
    // This point is outside the panel, so the switched-off setting is what prevents capture here.
    // The pointer stays there for the last click, which does capture once the setting is back on.
    input().OnMouseMove({1000, 600}, {0, 0});
    input().OnMouseButton(MouseButton::Left, true);
    input().OnMouseButton(MouseButton::Left, false);
    Step(2);
    EXPECT_FALSE(input().pointerCaptured()) << "capture switched off";

    controls().bindings().captureOnClick = true;
    input().OnMouseButton(MouseButton::Left, true);
    Step();
    EXPECT_TRUE(input().pointerCaptured()) << "a click in the open view";
}

TEST_F(Bindings, AMenuOpeningOverTheMiddleOfTheViewReleasesThePointer)
{
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    // A panel that ends at (200, 200) and so does not cover the middle of the view. It is the
    // counterpart to the full-screen menu added later.
    SceneObject& corner = scene->CreateObject("Corner", &ui);
    corner.AddComponent<UIRect>().Pin({0, 0}, {200, 200}, {0, 0});
    corner.AddComponent<Image>();
    controls();
    // The pointer has to be over open view, away from the corner panel, or the click in Capture
    // would land on the UI and capture nothing.
    input().OnMouseMove({1000, 600}, {0, 0});
    Capture();
    ASSERT_TRUE(input().pointerCaptured());
    Step(3);
    EXPECT_TRUE(input().pointerCaptured()) << "a panel away from the middle leaves the look alone";

    SceneObject& menu = scene->CreateObject("Menu", &ui);
    // Stretched over the whole canvas, the menu covers the middle of the view, and one frame is
    // enough to free the pointer.
    menu.AddComponent<UIRect>().Stretch();
    menu.AddComponent<Image>();
    Step();
    EXPECT_FALSE(input().pointerCaptured());
    menu.SetActive(false);
    Step();
    EXPECT_FALSE(input().pointerCaptured()) << "closing the menu waits for a click in the view";
    // The pointer has not moved, so this click succeeds because the inactive menu no longer blocks
    // the view.
    Capture();
    EXPECT_TRUE(input().pointerCaptured());
}

TEST_F(Bindings, KeyLabelsNameTheKeysOfAButton)
{
    InputBindings& b = controls().bindings();
    // Keyboard and mouse names are joined with a slash, keyboard first. The controller's south
    // button also triggers Use but does not appear in the label, and a name without bindings gives
    // an empty label.
    EXPECT_EQ(b.KeyLabel("Use"), "E / LMB");
    EXPECT_EQ(b.KeyLabel("Throw"), "F / RMB");
    EXPECT_EQ(b.KeyLabel("Drop"), "Q");
    EXPECT_EQ(b.KeyLabel("Nothing"), "");
}

TEST_F(Bindings, MousePressesReachTheUIOnlyWhileThePointerIsFree)
{
    SceneObject& ui = scene->CreateObject("UI");
    ui.AddComponent<Canvas>();
    SceneObject& b = scene->CreateObject("Button", &ui);
    b.AddComponent<UIRect>().Pin({0, 0}, {200, 200}, {0, 0});
    b.AddComponent<Image>();
    int clicks = 0;
    // The counter keeps running through both halves of the test, so it must stay at 1 after the
    // captured click.
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    controls();
    Step();

    input().OnMouseMove({100, 100}, {0, 0});
    input().OnMouseButton(MouseButton::Left, true);
    input().OnMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(clicks, 1) << "a free pointer clicks the button";
    EXPECT_FALSE(input().pointerCaptured());

    // Capture is set directly because a click here would land on the button. The pointer is still
    // at (100, 100), over the button, so an unchanged count shows that capture kept the click out
    // of the UI.
    input().SetPointerCaptured(true);
    input().OnMouseButton(MouseButton::Left, true);
    input().OnMouseButton(MouseButton::Left, false);
    Step(2);
    EXPECT_EQ(clicks, 1) << "a captured pointer stays out of the UI";
}
