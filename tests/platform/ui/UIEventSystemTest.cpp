/*
 * Drives the UI event system with screen positions and checks which element hears a press, release
 * or click. Each test builds elements under one canvas, sends pointer calls or `ClickElement` to
 * the shared event system, and reads the clicks recorded by listeners or a probe. The path under
 * test runs from a hit on the topmost raycast target to a handler on it or on an ancestor, and
 * then to the component's own reaction. A press is remembered until its release, so the pointer
 * calls depend on their order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
// Records the pointer moments it receives.
class PointerProbe : public Component
{
public:
    // Must be set before the first pointer event, since the handlers write through it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEvent&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEvent&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(PointerEvent&) override { log->push_back(name() + ":click"); }
};

class UIEventSystemTest : public SceneFixture
{
protected:
    // At this size one reference pixel is one screen pixel, which lets the tests write screen
    // positions directly: the centre is (960, 540).
    UIEventSystemTest()
    {
        Canvas::SetScreenSize({1920.0f, 1080.0f});
        root = &scene->CreateObject("UI");
        root->AddComponent<Canvas>();
        events = &scene->Service<UIEventSystem>();
    }

    // A button with an image, centred on the screen at `pos` (reference pixels from the centre).
    Button& MakeButton(const std::string& name, SceneObject& parent, glm::vec2 pos, glm::vec2 size = {200, 100})
    {
        SceneObject& o = scene->CreateObject(name, &parent);
        o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, size, pos);
        // The image is what a raycast hits; the button beside it supplies the handler.
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // `name` is captured by value because the listener runs long after this call's argument
        // may be gone.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Fills its parent with an image but has no handler, so it can block presses without reacting
    // to them.
    SceneObject& MakePanel(const std::string& name, SceneObject& parent)
    {
        SceneObject& o = scene->CreateObject(name, &parent);
        o.AddComponent<UIRect>().Stretch();
        o.AddComponent<Image>();
        return o;
    }

    SceneObject* root = nullptr;
    UIEventSystem* events = nullptr;
    // Names of the clicked buttons, in the order of their clicks.
    std::vector<std::string> clicks;
};

TEST_F(UIEventSystemTest, TheTopmostElementTakesThePress)
{
    // B overlaps the right half of A and is later in the hierarchy, so drawn over it.
    Button& a = MakeButton("A", *root, {0, 0});
    // A covers x from 860 to 1060 and B from 960 to 1160, so x = 910 hits A alone and x = 1010
    // hits both.
    Button& b = MakeButton("B", *root, {100, 0});
    const glm::vec2 centre{960, 540};
    EXPECT_EQ(events->HandlerAt(centre + glm::vec2(-50, 0)), &a.gameObject());
    EXPECT_EQ(events->HandlerAt(centre + glm::vec2(50, 0)), &b.gameObject());  // the overlap
    EXPECT_EQ(events->HandlerAt({5, 5}), nullptr);

    events->PointerDown(centre + glm::vec2(50, 0));
    EXPECT_TRUE(b.pressed);
    EXPECT_FALSE(a.pressed);
    // The release returns the object that was clicked, or null when no click came of it.
    EXPECT_EQ(events->PointerUp(centre + glm::vec2(50, 0)), &b.gameObject());
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));

    // Moving A after B puts A on top.
    a.transform().SetSiblingIndex(1);
    EXPECT_EQ(events->HandlerAt(centre + glm::vec2(50, 0)), &a.gameObject());

    // A canvas with a higher sort order is over this one.
    SceneObject& top = scene->CreateObject("Top");
    top.AddComponent<Canvas>().sortOrder = 1;
    // T spans x from 910 to 1110 and so also lies under the point; the order of canvases decides
    // before the order within one.
    Button& t = MakeButton("T", top, {50, 0});
    EXPECT_EQ(events->HandlerAt(centre + glm::vec2(50, 0)), &t.gameObject());
}

TEST_F(UIEventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement)
{
    std::vector<std::string> log;
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // copy the object.
    auto probe = [&](const std::string& name, glm::vec2 pos) -> SceneObject& {
        SceneObject& o = scene->CreateObject(name, root);
        o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {100, 100}, pos);
        o.AddComponent<Image>();
        o.AddComponent<PointerProbe>().log = &log;
        return o;
    };
    probe("P", {-200, 0});
    probe("Q", {200, 0});
    const glm::vec2 p{760, 540}, q{1160, 540};

    events->PointerDown(p);
    EXPECT_EQ(events->PointerUp(q), nullptr);  // released elsewhere: the pressed one hears the release only
    events->PointerDown(q);
    EXPECT_EQ(events->PointerUp(q), scene->Find("UI/Q"));
    // P gets its release although the pointer was over Q, so an element can always undo its
    // pressed state. Within a click the release comes before the click itself.
    EXPECT_EQ(log, (std::vector<std::string>{"P:down", "P:up", "Q:down", "Q:up", "Q:click"}));

    // A press that misses everything, then a release on P: nothing.
    log.clear();
    events->PointerDown({5, 5});
    EXPECT_EQ(events->PointerUp(p), nullptr);
    EXPECT_TRUE(log.empty());
}

// `ClickElement` acts like a tap on the element: it returns false and gives a reason when the
// press could not reach it. The reasons are matched in part, so their wording is a contract with
// this test.
TEST_F(UIEventSystemTest, ClickElementRefusesCoveredInactiveAndNonTargets)
{
    Button& under = MakeButton("Under", *root, {0, 0});
    SceneObject& cover = MakePanel("Cover", *root);  // a full-screen image over it
    std::string why;
    EXPECT_FALSE(events->ClickElement(under.gameObject(), &why));
    EXPECT_NE(why.find("covered by UI/Cover"), std::string::npos) << why;
    // A refused click must not leave a half-finished press behind.
    EXPECT_FALSE(under.pressed);
    EXPECT_TRUE(clicks.empty());

    // The cover stops taking presses: the button gets them.
    cover.GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(events->ClickElement(under.gameObject(), &why));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));

    under.gameObject().SetActive(false);
    EXPECT_FALSE(events->ClickElement(under.gameObject(), &why));
    EXPECT_NE(why.find("not active"), std::string::npos) << why;

    SceneObject& label = scene->CreateObject("Label", root);
    label.AddComponent<UIRect>();
    label.AddComponent<Text>().text = "hello";
    // Neither the label nor its ancestors have a handler, so there is nowhere to route the press,
    // unlike an icon inside a button.
    EXPECT_FALSE(events->ClickElement(label, &why));
    EXPECT_NE(why.find("takes no pointer input"), std::string::npos) << why;
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UIEventSystemTest, ALabelOrIconOverAButtonRoutesToTheButton)
{
    Button& b = MakeButton("B", *root, {0, 0});
    SceneObject& icon = scene->CreateObject("Icon", &b.gameObject());
    icon.AddComponent<UIRect>().Stretch();
    icon.AddComponent<Image>();  // a raycast target with no handler of its own
    // `Raycast` reports the topmost target itself; finding the handler is a separate step that
    // climbs from there to the button.
    EXPECT_EQ(events->Raycast({960, 540}), &icon);
    EXPECT_TRUE(events->ClickElement(icon));
    // The icon covers the button fully, but this is no obstacle because a press on the icon ends
    // up at the same button.
    EXPECT_TRUE(events->ClickElement(b.gameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"}));
}

TEST_F(UIEventSystemTest, CanvasGroupsLetPressesThroughOrDisableTheirElements)
{
    Button& under = MakeButton("Under", *root, {0, 0});
    SceneObject& overlay = MakePanel("Overlay", *root);
    Button& overBtn = MakeButton("OverBtn", overlay, {0, 0});
    // The group sits on the overlay, so its flags govern the panel's image and the button inside
    // it alike.
    auto& group = overlay.AddComponent<CanvasGroup>();

    EXPECT_TRUE(events->ClickElement(overBtn.gameObject()));
    EXPECT_FALSE(events->ClickElement(under.gameObject()));

    // Not interactable: still covers, but its button does nothing.
    group.interactable = false;
    // True means that the press was delivered, not that the button acted on it: the final list of
    // clicks holds just the one from before.
    EXPECT_TRUE(events->ClickElement(overBtn.gameObject()));
    EXPECT_FALSE(events->ClickElement(under.gameObject()));
    events->PointerDown({960, 540});
    EXPECT_FALSE(overBtn.pressed);
    // Ends the press, so that the next part starts with nothing held.
    events->PointerUp({960, 540});

    // Not blocking: presses pass through the whole overlay.
    group.interactable = true;
    group.blocksRaycasts = false;
    // The overlay and its button are both skipped in the raycast, which leaves the button beneath
    // as the topmost target.
    EXPECT_EQ(events->HandlerAt({960, 540}), &under.gameObject());
    EXPECT_TRUE(events->ClickElement(under.gameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"OverBtn", "Under"}));
}

TEST_F(UIEventSystemTest, ButtonDoesNothingWhenNotInteractableOrDisabled)
{
    Button& b = MakeButton("B", *root, {0, 0});
    struct Case
    {
        bool interactable;
        bool enabled;
        bool expectClick;
    };
    // Both flags have to be on; each is switched off alone to show that it suffices to stop the
    // press and the click.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases)
    {
        clicks.clear();
        b.interactable = c.interactable;
        b.SetEnabled(c.enabled);
        events->PointerDown({960, 540});
        EXPECT_EQ(b.pressed, c.expectClick);
        events->PointerUp({960, 540});
        EXPECT_EQ(clicks.size(), c.expectClick ? 1u : 0u) << c.interactable << c.enabled;
    }
}

// Wired listeners form their own list, which runs first whatever the order of adding, and each
// list keeps its own order.
TEST_F(UIEventSystemTest, ButtonRunsWiredThenRunTimeListenersAndKeepsWiredOnRemoveAll)
{
    SceneObject& o = scene->CreateObject("B", root);
    o.AddComponent<UIRect>();
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    std::vector<std::string> order;
    b.onClick.AddListener([&] { order.push_back("run1"); });
    b.onClick.AddWired([&] { order.push_back("wired1"); });
    b.onClick.AddListener([&] { order.push_back("run2"); });
    b.onClick.AddWired([&] { order.push_back("wired2"); });

    // Asserted, because without a delivered click the order below would say nothing about the
    // listeners.
    ASSERT_TRUE(events->ClickElement(o));
    EXPECT_EQ(order, (std::vector<std::string>{"wired1", "wired2", "run1", "run2"}));

    order.clear();
    // Clears the listeners added at run time, while the wired ones remain and still run first.
    b.onClick.RemoveAllListeners();
    b.onClick.AddListener([&] { order.push_back("run3"); });
    ASSERT_TRUE(events->ClickElement(o));
    EXPECT_EQ(order, (std::vector<std::string>{"wired1", "wired2", "run3"}));
}

TEST_F(UIEventSystemTest, SliderClampsAndNotifiesOnlyOnChange)
{
    SceneObject& o = scene->CreateObject("S", root);
    o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {1000, 40});  // x from 460 to 1460
    o.AddComponent<Image>();
    auto& s = o.AddComponent<Slider>();
    s.minValue = 0.0f;
    s.maxValue = 10.0f;
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    struct Case
    {
        float set;
        bool whole;
        float expected;
        bool notifies;
    };
    // The rows depend on their order, as each starts from the value the previous one left. 99
    // stays silent because the slider is already at 10, and 3.6 is rounded to 4 in whole-number
    // mode.
    const Case cases[] = {
        {3.25f, false, 3.25f, true},
        {3.25f, false, 3.25f, false},  // unchanged
        {-5.0f, false, 0.0f, true},
        {15.0f, false, 10.0f, true},
        {99.0f, false, 10.0f, false},  // clamps to the same value
        {3.6f, true, 4.0f, true},
    };
    for (const Case& c : cases)
    {
        heard.clear();
        s.wholeNumbers = c.whole;
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value, c.expected) << c.set;
        EXPECT_EQ(heard.size(), c.notifies ? 1u : 0u) << c.set;
        // The size check above does not stop the test, so this guard keeps `heard[0]` from reading
        // an empty vector.
        if (c.notifies && !heard.empty())
        {
            EXPECT_FLOAT_EQ(heard[0], c.expected);
        }
    }

    heard.clear();
    s.wholeNumbers = false;
    s.SetValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(s.value, 7.0f);
    EXPECT_TRUE(heard.empty());

    // A press at 30% across the track, then a drag to 80%.
    events->PointerDown({460 + 300, 540});
    EXPECT_NEAR(s.value, 3.0f, 1e-4f);
    events->PointerMove({460 + 800, 540});
    EXPECT_NEAR(s.value, 8.0f, 1e-4f);
    events->PointerUp({460 + 800, 540});
    // One notice for the press and one for the drag; the release at the same spot changes nothing
    // and adds none.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1], 8.0f, 1e-4f);

    // Not interactable: presses leave the value alone.
    s.interactable = false;
    // This point lies 10% across and would set the value to 1 if the slider reacted.
    events->PointerDown({460 + 100, 540});
    events->PointerUp({460 + 100, 540});
    EXPECT_NEAR(s.value, 8.0f, 1e-4f);
}

TEST_F(UIEventSystemTest, AReleaseAfterThePressedButtonIsDestroyedDoesNothing)
{
    Button& b = MakeButton("B", *root, {0, 0});
    events->PointerDown({960, 540});
    EXPECT_EQ(events->PressedObject(), &b.gameObject());
    scene->Destroy(b.gameObject());
    // Destruction is deferred: the object goes away during this step, and the event system has to
    // forget it by then.
    Step(1);  // deleted by the flush; the press must not dangle
    EXPECT_EQ(events->PressedObject(), nullptr);
    // The release is at the place of the press, so the missing target is what prevents the click.
    EXPECT_EQ(events->PointerUp({960, 540}), nullptr);
    EXPECT_TRUE(clicks.empty());
}
}
