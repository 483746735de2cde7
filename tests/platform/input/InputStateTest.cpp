/*
 * Feeds raw device events into Input and checks the state that a frame then sees. Events queue up
 * between frames; Step applies them, after which keys, buttons, axes and touches can be read.
 * Mouse and touch movement is summed over a frame, controller axes keep their last reading, and
 * press and release edges last one frame. A press or touch that starts and ends between two steps
 * is spread over two frames, so that a quick tap is not lost.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

namespace
{
class InputState : public SceneFixture
{
protected:
    // Looked up on each call because a test may replace the scene; a kept reference would then
    // dangle.
    Input& input() { return Input::Of(*scene); }
};

// The three flags are independent: a release and a new press of a held key within one frame sets
// all of them.
struct Edges
{
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

std::string Show(const Edges& e)
{
    return std::string("held=") + (e.held ? "1" : "0") + " down=" + (e.down ? "1" : "0") + " up=" + (e.up ? "1" : "0");
}

// One device with press/release edges, reached through its own calls.
struct Device
{
    const char* name;
    // Press and read are stored as functions so that the same cases run on every kind of button.
    std::function<void(Input&, bool)> press;
    std::function<Edges(const Input&)> read;
};
}

TEST_F(InputState, PressAndReleaseEdgesLastExactlyOneFrameOnEveryDevice)
{
    // Each frame: the presses fed before it (true = down, false = up), then the state expected during it.
    struct Frame
    {
        std::vector<bool> feed;
        Edges expect;
    };
    struct Case
    {
        const char* name;
        std::vector<Frame> frames;
    };
    // A release is held back one frame only when its press came in the same batch, since the press
    // would otherwise never be seen. In the last case the key was already held, so up and down are
    // reported together; in the one before, the second press leaves nothing to release.
    const std::vector<Case> cases = {
        {"press, hold, release",
         {{{true}, {true, true, false}},
          {{}, {true, false, false}},
          {{false}, {false, false, true}},
          {{}, {false, false, false}}}},
        {"press and release within one frame is held for it, released on the next",
         {{{true, false}, {true, true, false}}, {{}, {false, false, true}}, {{}, {false, false, false}}}},
        {"a repeated down while held is no new press",
         {{{true}, {true, true, false}}, {{true}, {true, false, false}}, {{true}, {true, false, false}}}},
        {"a release without a press does nothing", {{{false}, {false, false, false}}}},
        {"down, up, down within one frame stays held",
         {{{true, false, true}, {true, true, false}}, {{}, {true, false, false}}}},
        {"release and press again within one frame",
         {{{true}, {true, true, false}}, {{false, true}, {true, true, true}}, {{}, {true, false, false}}}},
    };
    const std::vector<Device> devices = {
        {"key",
         [](Input& in, bool d) { in.OnKey(KeyCode::G, d); },
         [](const Input& in) { return Edges{in.GetKey(KeyCode::G), in.GetKeyDown(KeyCode::G), in.GetKeyUp(KeyCode::G)}; }},
        {"mouse button",
         [](Input& in, bool d) { in.OnMouseButton(MouseButton::Middle, d); },
         [](const Input& in) {
             return Edges{in.GetMouseButton(MouseButton::Middle), in.GetMouseButtonDown(MouseButton::Middle),
                          in.GetMouseButtonUp(MouseButton::Middle)};
         }},
        {"controller button",
         [](Input& in, bool d) { in.OnControllerButton(ControllerButton::North, d); },
         [](const Input& in) {
             return Edges{in.GetControllerButton(ControllerButton::North),
                          in.GetControllerButtonDown(ControllerButton::North),
                          in.GetControllerButtonUp(ControllerButton::North)};
         }},
    };
    for (const Device& dev : devices)
        for (const Case& c : cases)
        {
            // Some cases end with the button still held, so each starts from a new scene.
            scene = std::make_unique<Scene>();
            for (size_t f = 0; f < c.frames.size(); ++f)
            {
                for (bool d : c.frames[f].feed) dev.press(input(), d);
                Step();
                Edges got = dev.read(input());
                EXPECT_EQ(got, c.frames[f].expect)
                    << dev.name << ", " << c.name << ", frame " << f << ": got " << Show(got) << ", want "
                    << Show(c.frames[f].expect);
            }
        }
}

TEST_F(InputState, EventsFedDuringAFrameApplyFromTheNextOne)
{
    Step();
    input().OnKey(KeyCode::Space, true);
    EXPECT_FALSE(input().GetKey(KeyCode::Space));  // queued, not yet applied
    Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input().anyKeyDown());
    Step();
    EXPECT_TRUE(input().anyKey());
    EXPECT_FALSE(input().anyKeyDown());
}

TEST_F(InputState, MouseMovementAndWheelAreSummedPerFrameAndScaledIntoTheNamedAxes)
{
    // Each event carries an absolute position and a movement. The last position wins, while the
    // movements add up: 10 + 30 = 40 and -4 - 10 = -14.
    input().OnMouseMove({100, 200}, {10, -4});
    input().OnMouseMove({130, 190}, {30, -10});
    input().OnWheel(1.0f);
    input().OnWheel(2.0f);
    Step();
    EXPECT_EQ(input().mousePosition(), glm::vec2(130, 190));
    EXPECT_EQ(input().mouseDelta(), glm::vec2(40, -14));
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 40 * input().mouseAxisScale);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -14 * input().mouseAxisScale);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 3 * input().wheelAxisScale);
    EXPECT_EQ(input().GetAxis("Horizontal"), 0.0f);

    Step();  // no movement: the deltas go back to zero, the position stays
    EXPECT_EQ(input().mousePosition(), glm::vec2(130, 190));
    EXPECT_EQ(input().mouseDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input().GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputState, TouchesGoThroughTheirPhasesWithPerFrameMovement)
{
    struct Frame
    {
        std::function<void(Input&)> feed;
        int count;
        TouchPhase phase;
        glm::vec2 position, delta;
    };
    // From (50, 60) the two moves reach (65, 75) in one frame, so the delta is (15, 15) from the
    // last frame, not (10, 5) from the last event. A move to the same place counts as Stationary,
    // and an Ended touch still reports its final step of -5.
    const std::vector<Frame> frames = {
        {[](Input& in) { in.OnTouch(3, TouchPhase::Began, {50, 60}); }, 1, TouchPhase::Began, {50, 60}, {0, 0}},
        {[](Input&) {}, 1, TouchPhase::Stationary, {50, 60}, {0, 0}},
        {[](Input& in) {
             in.OnTouch(3, TouchPhase::Moved, {55, 70});
             in.OnTouch(3, TouchPhase::Moved, {65, 75});
         },
         1, TouchPhase::Moved, {65, 75}, {15, 15}},
        {[](Input& in) { in.OnTouch(3, TouchPhase::Moved, {65, 75}); }, 1, TouchPhase::Stationary, {65, 75}, {0, 0}},
        {[](Input& in) { in.OnTouch(3, TouchPhase::Ended, {60, 75}); }, 1, TouchPhase::Ended, {60, 75}, {-5, 0}},
        {[](Input&) {}, 0, TouchPhase::Began, {}, {}},
    };
    for (size_t f = 0; f < frames.size(); ++f)
    {
        frames[f].feed(input());
        Step();
        ASSERT_EQ(input().touchCount(), frames[f].count) << "frame " << f;
        // Once the touch is gone, the last row's phase and positions are mere fillers and are not
        // compared.
        if (frames[f].count == 0) continue;
        const Touch* t = input().FindTouch(3);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->phase, frames[f].phase) << "frame " << f;
        EXPECT_EQ(t->position, frames[f].position) << "frame " << f;
        EXPECT_EQ(t->deltaPosition, frames[f].delta) << "frame " << f;
    }
}

TEST_F(InputState, ATouchThatBeginsAndEndsInOneFrameIsSeenBeganThenEnded)
{
    input().OnTouch(1, TouchPhase::Began, {10, 10});
    input().OnTouch(2, TouchPhase::Began, {90, 90});
    // The cancel arrives in the same frame as the touch began, so it waits a frame; the other
    // finger is not delayed or disturbed by it.
    input().OnTouch(1, TouchPhase::Canceled, {12, 10});
    Step();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touches()[0].fingerId, 1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().touches()[1].phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Canceled);
    EXPECT_EQ(input().FindTouch(2)->phase, TouchPhase::Stationary);
    // The cancelled touch stayed for one frame and is now dropped, leaving finger 2.
    Step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().FindTouch(1), nullptr);
    // A move of a finger that never began is ignored.
    input().OnTouch(7, TouchPhase::Moved, {1, 1});
    Step();
    EXPECT_EQ(input().touchCount(), 1);
}

TEST_F(InputState, ControllerAxesHoldTheirLastReading)
{
    input().OnControllerAxis(ControllerAxis::LeftY, 0.25f);
    input().OnControllerAxis(ControllerAxis::LeftY, -0.75f);
    input().OnControllerAxis(ControllerAxis::RightTrigger, 0.5f);
    // Readings replace each other rather than adding up, and three frames without a new one do not
    // reset them.
    Step(3);
    EXPECT_FLOAT_EQ(input().GetControllerAxis(ControllerAxis::LeftY), -0.75f);
    EXPECT_FLOAT_EQ(input().GetControllerAxis(ControllerAxis::RightTrigger), 0.5f);
    EXPECT_EQ(input().GetControllerAxis(ControllerAxis::LeftX), 0.0f);
}

TEST_F(InputState, LosingFocusReleasesEverythingHeldAndThePointer)
{
    input().OnKey(KeyCode::W, true);
    input().OnMouseButton(MouseButton::Right, true);
    input().OnControllerButton(ControllerButton::South, true);
    input().OnControllerAxis(ControllerAxis::LeftX, 1.0f);
    input().OnTouch(4, TouchPhase::Began, {5, 5});
    input().SetPointerCaptured(true);
    // Two frames, so that the presses are past their first frame and plainly held when focus goes.
    Step(2);
    input().OnFocusLost();
    // The loss shows as ordinary up edges in the next frame, so code waiting for a release still
    // gets one.
    Step();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input().GetKey(KeyCode::W));
    EXPECT_TRUE(input().GetMouseButtonUp(MouseButton::Right));
    EXPECT_TRUE(input().GetControllerButtonUp(ControllerButton::South));
    EXPECT_EQ(input().GetControllerAxis(ControllerAxis::LeftX), 0.0f);
    // The touch remains for this frame as Canceled, so its owner can let go.
    ASSERT_NE(input().FindTouch(4), nullptr);
    EXPECT_EQ(input().FindTouch(4)->phase, TouchPhase::Canceled);
    EXPECT_FALSE(input().pointerCaptured());
}

TEST_F(InputState, RemovingTheControllerReleasesItsButtonsAndCentresItsAxes)
{
    input().OnControllerButton(ControllerButton::West, true);
    input().OnControllerAxis(ControllerAxis::RightX, 0.9f);
    input().OnKey(KeyCode::Q, true);
    Step();
    input().OnControllerRemoved();
    Step();
    // The removal gives a normal release edge and affects the controller alone.
    EXPECT_TRUE(input().GetControllerButtonUp(ControllerButton::West));
    EXPECT_EQ(input().GetControllerAxis(ControllerAxis::RightX), 0.0f);
    EXPECT_TRUE(input().GetKey(KeyCode::Q)) << "the keyboard is not the controller";
}
