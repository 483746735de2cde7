/*
 * Drives on-screen sticks, look pads and buttons with touches, the mouse and a scripted click, and
 * reads the result from TouchControls by axis or button name. Events go into Input in screen
 * pixels, a Step lets the control under the pointer take hold of it, and the control's value then
 * appears among the named axes. Distances are measured in reference pixels, so at the half scale
 * used here a screen distance counts double. Tests step once before they ask where a control lies
 * on the screen, and send their events after that.
 */
#include <cmath>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/LookPad.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenStick.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TestKeyRows.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
// A 960×540 screen under the 1920×1080 reference: one reference pixel is half a screen pixel.
constexpr float Scale = 0.5f;

class OnScreen : public SceneFixture
{
protected:
    OnScreen()
    {
        // The screen size is static, so it outlives the scene; the destructor puts the usual size
        // back for later tests.
        Canvas::SetScreenSize({960, 540});
        SceneObject& ui = scene->CreateObject("UI");
        ui.AddComponent<Canvas>();
        canvas = &ui;
    }
    ~OnScreen() override { Canvas::SetScreenSize({1920, 1080}); }

    // A 400×400 reference-pixel control pinned (pivot and anchors) at `anchor` of the screen.
    template <class T>
    T& Make(const char* name, glm::vec2 anchor)
    {
        SceneObject& o = scene->CreateObject(name, canvas);
        o.AddComponent<UIRect>().Pin(anchor, {400, 400});
        o.AddComponent<Image>();
        return o.AddComponent<T>();
    }
    glm::vec2 CentreOf(Component& c) { return UIRect::ScreenRectOf(c.gameObject()).Center(); }

    Input& input() { return Input::Of(*scene); }
    TouchControls& controls()
    {
        TouchControls& c = TouchControls::Of(*scene);
        InstallTestKeyRows(c);
        return c;
    }
    SceneObject* canvas = nullptr;
};
}

TEST_F(OnScreen, TheStickGivesTheDragOffsetOverItsRadiusClampedAtTheRadius)
{
    OnScreenStick& stick = Make<OnScreenStick>("Stick", {0.25f, 0.25f});
    SceneObject& knob = scene->CreateObject("Knob", &stick.gameObject());
    stick.handle = &knob;
    stick.radius = 100.0f;  // reference pixels: 50 screen pixels here
    controls();
    Step();
    // The anchor lies at (240, 135) and the rect spans x 190 to 390 and y 85 to 285, so the centre
    // is (290, 185).
    const glm::vec2 press = CentreOf(stick);
    // Pinned with the pivot at the anchor: the 200 px rect starts 25 % of its size left of and below the anchor.
    ASSERT_EQ(press, glm::vec2(240, 135) + glm::vec2(0.25f * 200));

    struct Case
    {
        glm::vec2 screenOffset;
        glm::vec2 axes;
    };
    const float r = 100.0f * Scale;
    // With r = 50, the offset (60, 80) is 100 long, twice the radius; it is scaled back to length
    // 1 as (0.6, 0.8), so the direction survives. Clamping each axis alone would give (1, 1).
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}},
        {{r / 2, 0}, {0.5f, 0}},
        {{0, -r}, {0, -1}},
        {{0.3f * r, 0.4f * r}, {0.3f, 0.4f}},
        {{0.6f * r, 0.8f * r}, {0.6f, 0.8f}},  // exactly at the radius
        {{1.2f * r, 1.6f * r}, {0.6f, 0.8f}},  // twice the radius, same direction: clamped
        {{-3 * r, 0}, {-1, 0}},
    };
    input().OnTouch(1, TouchPhase::Began, press);
    Step();
    for (const Case& c : cases)
    {
        // Each offset is taken from the press, not from the last move, so the rows do not add up.
        input().OnTouch(1, TouchPhase::Moved, press + c.screenOffset);
        Step();
        EXPECT_NEAR(controls().GetAxis("Joystick Move X"), c.axes.x, 1e-5f) << c.screenOffset.x << "," << c.screenOffset.y;
        EXPECT_NEAR(controls().GetAxis("Joystick Move Y"), c.axes.y, 1e-5f) << c.screenOffset.x << "," << c.screenOffset.y;
        // The knob sits at the clamped offset in reference pixels.
        EXPECT_NEAR(knob.transform.localPosition().x, c.axes.x * stick.radius, 1e-3f);
        EXPECT_NEAR(knob.transform.localPosition().y, c.axes.y * stick.radius, 1e-3f);
    }
    input().OnTouch(1, TouchPhase::Ended, press + glm::vec2(r, 0));
    Step();
    EXPECT_EQ(controls().GetAxis("Joystick Move X"), 0.0f);
    EXPECT_EQ(controls().GetAxis("Joystick Move Y"), 0.0f);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(knob.transform.localPosition(), glm::vec3(0.0f));
}

TEST_F(OnScreen, TheStickDragsFromWhereThePressBeganAndAddsToTheKeys)
{
    OnScreenStick& stick = Make<OnScreenStick>("Stick", {0.25f, 0.25f});
    controls();
    Step();
    const glm::vec2 press = CentreOf(stick) + glm::vec2(60, -40);  // off-centre, still inside the 200 px rect
    input().OnTouch(2, TouchPhase::Began, press);
    // From the press this is (0, 25); from the centre it would be (60, -15). 25 screen pixels are
    // 50 reference pixels, half the default radius.
    input().OnTouch(2, TouchPhase::Moved, press + glm::vec2(0, 25));
    input().OnKey(KeyCode::W, true);
    input().OnKey(KeyCode::A, true);
    Step();
    EXPECT_FLOAT_EQ(stick.value().y, 0.5f);
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f) << "0.5 + key 1, clamped";
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move X"), -1.0f);
    // Disabling the stick lets go at once.
    stick.SetEnabled(false);
    // W is released so that only the stick could still move Y; the finger is still down, yet its
    // 0.5 must be gone.
    input().OnKey(KeyCode::W, false);
    Step();
    EXPECT_EQ(controls().GetAxis("Joystick Move Y"), 0.0f);
}

TEST_F(OnScreen, TheLookPadTurnsEachFramesDragIntoLookInputPerReferencePixel)
{
    LookPad& pad = Make<LookPad>("Look", {0.75f, 0.5f});
    pad.sensitivity = 0.2f;
    controls();
    Step();
    const glm::vec2 p = CentreOf(pad);
    // Positions are given from the pad's centre, but look comes from the change since the row
    // before: from (20, -10) to (-30, 40) is (-50, 50), and -50 / 0.5 × 0.2 = -20.
    struct Case
    {
        glm::vec2 to;     // screen position this frame
        glm::vec2 look;   // expected "Mouse X", "Mouse Y"
    };
    // Screen pixels / 0.5 = reference pixels; × 0.2 look units per reference pixel.
    const std::vector<Case> cases = {
        {p, {0, 0}},
        {p + glm::vec2(20, -10), {8.0f, -4.0f}},
        {p + glm::vec2(20, -10), {0, 0}},  // held still
        {p + glm::vec2(-30, 40), {-20.0f, 20.0f}},
    };
    input().OnTouch(5, TouchPhase::Began, p);
    for (const Case& c : cases)
    {
        input().OnTouch(5, TouchPhase::Moved, c.to);
        Step();
        EXPECT_NEAR(controls().GetAxis("Mouse X"), c.look.x, 1e-4f);
        EXPECT_NEAR(controls().GetAxis("Mouse Y"), c.look.y, 1e-4f);
    }
    // The lift is 30 pixels right of and 40 below the last position, but a release must not turn
    // the view.
    input().OnTouch(5, TouchPhase::Ended, p);
    Step();
    EXPECT_EQ(controls().GetAxis("Mouse X"), 0.0f);
}

TEST_F(OnScreen, TheLookPadFollowsTheMouseToo)
{
    LookPad& pad = Make<LookPad>("Look", {0.75f, 0.5f});
    // Turned off so that the left click below goes to the pad and not to capturing the pointer.
    controls().bindings().captureOnClick = false;
    Step();
    const glm::vec2 p = CentreOf(pad);
    input().OnMouseMove(p, {0, 0});
    input().OnMouseButton(MouseButton::Left, true);
    Step();
    ASSERT_TRUE(pad.held());
    input().OnMouseMove(p + glm::vec2(5, 0), {5, 0});
    Step();
    // 5 screen pixels are 10 reference pixels. The result is the pad's share alone, so the same
    // movement must not count a second time as plain mouse look.
    EXPECT_NEAR(controls().GetAxis("Mouse X"), 5 / Scale * pad.sensitivity, 1e-4f);
    input().OnMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_FALSE(pad.held());
}

TEST_F(OnScreen, AButtonIsHeldWhilePressedWithItsRawValue)
{
    OnScreenButton& button = Make<OnScreenButton>("Gas", {0.75f, 0.25f});
    button.buttonName = "Accelerate";
    button.axisValue = 0.75f;
    controls();
    Step();
    const glm::vec2 p = CentreOf(button);
    struct Frame
    {
        int feed;  // 0 nothing, 1 press, 2 release
        bool held, down, up;
        float axis;
    };
    // The axis jumps to 0.75 and back to 0 with the press and the release, without easing.
    const std::vector<Frame> frames = {
        {1, true, true, false, 0.75f},
        {0, true, false, false, 0.75f},
        {2, false, false, true, 0.0f},
        {0, false, false, false, 0.0f},
    };
    for (size_t f = 0; f < frames.size(); ++f)
    {
        if (frames[f].feed == 1) input().OnTouch(9, TouchPhase::Began, p);
        if (frames[f].feed == 2) input().OnTouch(9, TouchPhase::Ended, p);
        Step();
        EXPECT_EQ(controls().GetButton("Accelerate"), frames[f].held) << "frame " << f;
        EXPECT_EQ(controls().GetButtonDown("Accelerate"), frames[f].down) << "frame " << f;
        EXPECT_EQ(controls().GetButtonUp("Accelerate"), frames[f].up) << "frame " << f;
        EXPECT_FLOAT_EQ(controls().GetAxis("Accelerate"), frames[f].axis) << "frame " << f;
    }
}

TEST_F(OnScreen, AQuickTapOnAButtonIsHeldForOneFrame)
{
    OnScreenButton& button = Make<OnScreenButton>("Sprint", {0.75f, 0.25f});
    button.buttonName = "Sprint";
    controls();
    Step();
    // Both events arrive before one Step. Input keeps the end back for a frame, which gives the
    // button its one held frame.
    input().OnTouch(3, TouchPhase::Began, CentreOf(button));
    input().OnTouch(3, TouchPhase::Ended, CentreOf(button));
    Step();
    EXPECT_TRUE(controls().GetButtonDown("Sprint"));
    Step();
    EXPECT_TRUE(controls().GetButtonUp("Sprint"));
    EXPECT_FALSE(controls().GetButton("Sprint"));
}

TEST_F(OnScreen, TwoFingersWorkTwoControlsAtOnce)
{
    OnScreenStick& stick = Make<OnScreenStick>("Stick", {0.25f, 0.25f});
    OnScreenButton& sprint = Make<OnScreenButton>("Sprint", {0.75f, 0.25f});
    sprint.buttonName = "Sprint";
    controls();
    Step();
    input().OnTouch(1, TouchPhase::Began, CentreOf(stick));
    input().OnTouch(2, TouchPhase::Began, CentreOf(sprint));
    Step();
    // Moved in a frame after both presses, so each finger has already been bound to its control.
    // 50 screen pixels make 100 reference pixels, the full default radius.
    input().OnTouch(1, TouchPhase::Moved, CentreOf(stick) + glm::vec2(0, 50));
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f);
    EXPECT_TRUE(controls().GetButton("Sprint"));
    input().OnTouch(2, TouchPhase::Ended, CentreOf(sprint));
    Step();
    EXPECT_FALSE(controls().GetButton("Sprint"));
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f) << "the stick's finger is still down";
}

TEST_F(OnScreen, AScriptedClickOnAButtonPressesItForOneFrame)
{
    OnScreenButton& use = Make<OnScreenButton>("Use", {0.5f, 0.25f});
    use.buttonName = "Use";
    controls();
    Step();
    std::string why;
    ASSERT_TRUE(scene->Service<UIEventSystem>().ClickElement(use.gameObject(), &why)) << why;
    EXPECT_FALSE(controls().GetButton("Use")) << "seen from the next frame";
    Step();
    EXPECT_TRUE(controls().GetButtonDown("Use"));
    // Nothing releases the click from outside; the button has to let go by itself after its one
    // frame.
    Step();
    EXPECT_TRUE(controls().GetButtonUp("Use"));
}
