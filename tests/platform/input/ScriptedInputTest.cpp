/*
 * Sends text commands for keys, axes and buttons through a ScriptedInput and checks what Input and
 * TouchControls report once the scene has been stepped. Both are looked up from the fixture's
 * scene, which the script object also works on, so a command and the state it changes meet there.
 * Tests that change input follow the order command, Step, read, because edges such as GetKeyDown
 * last for a single frame. The key rows installed by the fixture let a key command show up as an
 * axis or a button as well.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TestKeyRows.h"
#include "support/SceneFixture.h"

namespace
{
class Scripted : public SceneFixture
{
protected:
    // The base fixture is built first, then script, and this body runs last, so the scene must
    // already exist when script binds to it. The call is made for its side effect: the key rows
    // are in place before a test body starts.
    Scripted() { controls(); }
    Input& input() { return Input::Of(*scene); }
    TouchControls& controls()
    {
        TouchControls& c = TouchControls::Of(*scene);
        // Runs on each call, but the install returns at once when the table has rows, so calling
        // controls() in mid-test leaves the bindings alone.
        InstallTestKeyRows(c);
        return c;
    }
    ScriptLineResult Run(const std::string& line)
    {
        // Cleared so that a reason left by an earlier line can't be printed or matched for this
        // one.
        message.clear();
        return script.Execute(line, &message);
    }
    ScriptedInput script{*scene};
    std::string message;
};
}

TEST_F(Scripted, KeyCommandsActThroughTheDeviceStateAndItsBindings)
{
    controls();
    ASSERT_EQ(Run("key W down"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::W));
    // The test rows bind W to this axis with a value of 1, so the key has to pass through the
    // bindings to be seen here.
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f);
    Step(3);
    EXPECT_TRUE(input().GetKey(KeyCode::W)) << "held until let go";
    // The lower-case name must reach the same key that "W" pressed, or the key would stay held.
    ASSERT_EQ(Run("key w up"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
    EXPECT_EQ(controls().GetAxis("Joystick Move Y"), 0.0f);

    // A tap spreads over two frames: the down edge in the first, the up edge in the second, and
    // neither in the third.
    ASSERT_EQ(Run("key E tap"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::E));
    EXPECT_TRUE(controls().GetButtonDown("Use"));
    Step();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::E));
    EXPECT_TRUE(controls().GetButtonUp("Use"));
    Step();
    EXPECT_FALSE(input().GetKeyUp(KeyCode::E));
}

TEST_F(Scripted, KeyNamesIncludeDigitsAndCommonAliases)
{
    struct Case
    {
        const char* name;
        KeyCode key;
    };
    // Names match whatever their case, a digit means the key in the number row, and a modifier
    // named without a side means the left one.
    const std::vector<Case> cases = {
        {"W", KeyCode::W},         {"space", KeyCode::Space},      {"LeftShift", KeyCode::LeftShift},
        {"Shift", KeyCode::LeftShift}, {"Escape", KeyCode::Escape}, {"esc", KeyCode::Escape},
        {"Enter", KeyCode::Return}, {"F12", KeyCode::F12},         {"7", KeyCode::Alpha7},
        {"Up", KeyCode::UpArrow},  {"LeftArrow", KeyCode::LeftArrow}, {"ctrl", KeyCode::LeftControl},
    };
    for (const Case& c : cases)
    {
        auto k = ScriptedInput::ParseKey(c.name);
        ASSERT_TRUE(k.has_value()) << c.name;
        EXPECT_EQ(*k, c.key) << c.name;
    }
    EXPECT_FALSE(ScriptedInput::ParseKey("None").has_value());
    EXPECT_FALSE(ScriptedInput::ParseKey("Hyper").has_value());
}

TEST_F(Scripted, AnAxisHoldsUntilChangedAndNamesMayBeQuotedOrBare)
{
    ASSERT_EQ(Run("axis \"Joystick Move Y\" 1"), ScriptLineResult::Done) << message;
    Step(5);
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f);
    // In the bare form the last word is the value and everything before it is the name, so spaces
    // in the name need no quotes.
    ASSERT_EQ(Run("axis Joystick Move X -0.25"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move X"), -0.25f);
    // Setting X must leave the value held on Y as it was.
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), 1.0f);
    ASSERT_EQ(Run("axis \"Joystick Move Y\" 0"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_EQ(controls().GetAxis("Joystick Move Y"), 0.0f);
    // A look axis set by script is not clamped.
    ASSERT_EQ(Run("axis \"Mouse X\" 40"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Mouse X"), 40.0f);
}

TEST_F(Scripted, ButtonsAreHeldAndLetGoWithOneFrameEdges)
{
    ASSERT_EQ(Run("button Sprint down"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_TRUE(controls().GetButtonDown("Sprint"));
    Step();
    EXPECT_TRUE(controls().GetButton("Sprint"));
    EXPECT_FALSE(controls().GetButtonDown("Sprint"));
    ASSERT_EQ(Run("button \"Sprint\" up"), ScriptLineResult::Done) << message;
    Step();
    EXPECT_TRUE(controls().GetButtonUp("Sprint"));
    EXPECT_FALSE(controls().GetButton("Sprint"));
}

TEST_F(Scripted, AScriptedButtonAndAKeyHoldTheSameButtonIndependently)
{
    // E is bound to "Use" too, so two sources hold one button. Letting go of the scripted one
    // leaves the key's hold in place, and the button reads false only after both are gone.
    Run("button Use down");
    input().OnKey(KeyCode::E, true);
    Step();
    Run("button Use up");
    Step();
    EXPECT_TRUE(controls().GetButton("Use")) << "E still holds it";
    input().OnKey(KeyCode::E, false);
    Step();
    EXPECT_FALSE(controls().GetButton("Use"));
}

TEST_F(Scripted, BadLinesFailWithAReasonAndOtherCommandsAreLeftAlone)
{
    struct Case
    {
        const char* line;
        ScriptLineResult result;
        // A piece of text the message must contain. An empty one is found in any message, so those
        // rows check the result alone.
        const char* reasonPart;
    };
    // A number must use up its whole word: "1.5x" is refused rather than read as 1.5.
    const std::vector<Case> cases = {
        {"key Hyper down", ScriptLineResult::Failed, "unknown key"},
        {"key W press", ScriptLineResult::Failed, "down, up or tap"},
        {"key W", ScriptLineResult::Failed, "expected"},
        {"axis \"Mouse X\" fast", ScriptLineResult::Failed, "not a number"},
        {"axis \"Mouse X\" 1.5x", ScriptLineResult::Failed, "not a number"},
        {"axis \"Mouse X 1", ScriptLineResult::Failed, "unclosed quote"},
        {"button Use maybe", ScriptLineResult::Failed, "down or up"},
        {"walk Shop/Sign", ScriptLineResult::NotInput, ""},
        {"wait 2", ScriptLineResult::NotInput, ""},
        {"", ScriptLineResult::NotInput, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Run(c.line), c.result) << c.line;
        EXPECT_NE(message.find(c.reasonPart), std::string::npos) << c.line << " -> " << message;
    }
    // A refused line must leave nothing half done, so after all of them no key is down and the
    // axis still reads 0.
    Step();
    EXPECT_FALSE(input().anyKey());
    EXPECT_EQ(controls().GetAxis("Mouse X"), 0.0f);
}

TEST_F(Scripted, TheStickAndLookHelpersFeedTheWalkingAxes)
{
    script.SetStick({0.5f, -1.0f});
    // Looks made before the same step add up, here 2 + 1 = 3 across and -3 + 0 = -3 up, and are
    // used up by that frame. The stick instead keeps its last value until it is set again.
    script.Look({2.0f, -3.0f});
    script.Look({1.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move X"), 0.5f);
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), -1.0f);
    EXPECT_FLOAT_EQ(controls().GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(controls().GetAxis("Mouse Y"), -3.0f);
    Step();
    EXPECT_FLOAT_EQ(controls().GetAxis("Joystick Move Y"), -1.0f) << "the stick holds";
    EXPECT_EQ(controls().GetAxis("Mouse X"), 0.0f) << "a look lasts one frame";
}
