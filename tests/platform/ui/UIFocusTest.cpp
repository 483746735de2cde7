// The keyboard and controller focus of screens: where it starts, how it
// moves over a layout, what confirm and back do, and how screens stack.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
class UIFocusTest : public SceneFixture
{
protected:
    UIFocusTest()
    {
        Canvas::SetScreenSize({1920.0f, 1080.0f});
        root = &scene->CreateObject("UI");
        root->AddComponent<Canvas>();
        focus = &UIFocus::Of(*scene);
    }
    SceneObject& Screen(const std::string& name)
    {
        SceneObject& o = scene->CreateObject(name, root);
        o.AddComponent<UIRect>().Stretch();
        o.SetActive(false);
        return o;
    }
    /// A button at `pos` (reference pixels from the centre) that records its clicks.
    Button& Add(SceneObject& parent, const std::string& name, glm::vec2 pos)
    {
        SceneObject& o = scene->CreateObject(name, &parent);
        o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {160, 60}, pos);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string Focused()
    {
        SceneObject* f = focus->Focused();
        return f ? f->name : "none";
    }

    SceneObject* root = nullptr;
    UIFocus* focus = nullptr;
    std::vector<std::string> clicks;
};

// A diamond of four buttons and a lone one far down to the right.
//        A
//     B     C
//        D
//                  E
TEST_F(UIFocusTest, MovingPicksTheNearestElementInTheDirectionAndStopsAtTheEdge)
{
    SceneObject& s = Screen("Menu");
    Add(s, "A", {0, 300});
    Add(s, "B", {-200, 150});
    Add(s, "C", {200, 150});
    Add(s, "D", {0, 0});
    Add(s, "E", {700, -300});
    s.AddComponent<FocusScope>();
    s.SetActive(true);
    EXPECT_EQ(Focused(), "A") << "the top-left element first";
    struct Step
    {
        glm::vec2 dir;
        const char* to;
    };
    const Step steps[] = {
        {{0, 1}, "A"},   // nothing above: it stays
        {{0, -1}, "D"},  // straight below, in its column, before B and C off to the sides
        {{-1, 0}, "B"},  // nothing in D's row: the nearest within 60° of left
        {{1, 0}, "C"},   // in B's row
        {{1, 0}, "E"},   // nothing in C's row; E lies within 60° of right
        {{-1, 0}, "D"},  // the nearest within 60°, by distance along plus twice across
        {{0, 1}, "A"},   // in D's column
    };
    for (const Step& st : steps)
    {
        focus->Move(st.dir);
        EXPECT_EQ(Focused(), st.to) << st.dir.x << "," << st.dir.y;
    }
}

TEST_F(UIFocusTest, ConfirmPressesTheFocusedButtonThroughThePointerRouteAndSkipsOnesThatCannotBePressed)
{
    SceneObject& s = Screen("Menu");
    Button& off = Add(s, "Off", {0, 100});
    off.interactable = false;
    Add(s, "On", {0, 0});
    Button& hidden = Add(s, "Hidden", {0, -100});
    hidden.gameObject().SetActive(false);
    s.AddComponent<FocusScope>();
    s.SetActive(true);
    EXPECT_EQ(Focused(), "On") << "a button that cannot be pressed takes no focus";
    EXPECT_FALSE(focus->Move({0, -1})) << "nor an inactive one";
    EXPECT_TRUE(focus->Confirm());
    EXPECT_EQ(clicks, std::vector<std::string>{"On"});
    // Something drawn over the button takes the press, as it would a tap.
    SceneObject& cover = scene->CreateObject("Cover", root);
    cover.AddComponent<UIRect>().Stretch();
    cover.AddComponent<Image>();
    EXPECT_FALSE(focus->Confirm());
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UIFocusTest, ASliderTakesLeftAndRightAsStepsOfItsRange)
{
    SceneObject& s = Screen("Options");
    SceneObject& o = scene->CreateObject("Volume", &s);
    o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {300, 40}, {0, 0});
    Slider& slider = o.AddComponent<Slider>();
    slider.minValue = 50;
    slider.maxValue = 100;
    slider.value = 60;
    Add(s, "Close", {0, -200});
    s.AddComponent<FocusScope>().initial = &o;
    s.SetActive(true);
    ASSERT_EQ(Focused(), "Volume");
    focus->Move({1, 0});
    EXPECT_FLOAT_EQ(slider.value, 65.0f) << "a tenth of the range";
    focus->Move({-1, 0});
    focus->Move({-1, 0});
    focus->Move({-1, 0});
    EXPECT_FLOAT_EQ(slider.value, 50.0f) << "held at its end";
    focus->Move({0, -1});
    EXPECT_EQ(Focused(), "Close") << "up and down still move the focus";
}

TEST_F(UIFocusTest, ScreensStackTheTopOneAloneTakesTheKeysAndTheOneUnderGetsItsFocusBack)
{
    SceneObject& under = Screen("Pause");
    Add(under, "Resume", {0, 100});
    Add(under, "Options", {0, 0});
    FocusScope& pause = under.AddComponent<FocusScope>();
    int backs = 0;
    pause.onBack.AddWired([&] { ++backs; });
    under.SetActive(true);
    focus->Move({0, -1});
    ASSERT_EQ(Focused(), "Options");

    SceneObject& over = Screen("Dialog");
    Add(over, "Yes", {-100, -300});
    Add(over, "No", {100, -300});
    FocusScope& dialog = over.AddComponent<FocusScope>();
    dialog.initial = &over.transform.Find("No")->gameObject();
    over.SetActive(true);
    EXPECT_EQ(focus->Top(), &dialog);
    EXPECT_EQ(Focused(), "No");
    focus->Move({0, 1});
    EXPECT_EQ(Focused(), "No") << "the screen under it is out of reach";
    EXPECT_TRUE(focus->Back());
    EXPECT_EQ(backs, 0) << "back is the top screen's (it has none)";
    over.SetActive(false);
    EXPECT_EQ(focus->Top(), &pause);
    EXPECT_EQ(Focused(), "Options") << "where it was";
    EXPECT_TRUE(focus->Back());
    EXPECT_EQ(backs, 1);
    // The focus frame sits on the focused element.
    SceneObject* f = focus->Focused();
    ASSERT_NE(f, nullptr);
    Transform* frame = f->transform.Find("FocusFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->gameObject().activeSelf());
    under.SetActive(false);
    EXPECT_EQ(focus->Top(), nullptr);
    EXPECT_FALSE(frame->gameObject().activeSelf()) << "no frame without a screen";
}
}
