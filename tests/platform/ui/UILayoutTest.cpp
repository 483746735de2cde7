/*
 * Checks how UI rectangles turn into screen boxes, and how canvases and canvas groups pass scale,
 * alpha, flags and draw order down the hierarchy. Each test builds a small tree under a canvas
 * from `MakeCanvas`, sets layout fields, and reads the result, which follows later changes to the
 * screen or the tree. Screen coordinates start at the bottom left with y going up.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
class UILayoutTest : public SceneFixture
{
protected:
    UILayoutTest() { Canvas::SetScreenSize({1920.0f, 1080.0f}); }
    // The screen size is static and outlives the scene, so a size changed by one test is put back
    // before the next one.
    ~UILayoutTest() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    SceneObject& MakeCanvas()
    {
        SceneObject& root = scene->CreateObject("UI");
        canvas = &root.AddComponent<Canvas>();
        return root;
    }
    // Null until `MakeCanvas` is called, so a test has to call it before using this.
    Canvas* canvas = nullptr;
};

void ExpectBox(const UIBox& b, glm::vec2 min, glm::vec2 max)
{
    EXPECT_NEAR(b.min.x, min.x, 1e-3f);
    EXPECT_NEAR(b.min.y, min.y, 1e-3f);
    EXPECT_NEAR(b.max.x, max.x, 1e-3f);
    EXPECT_NEAR(b.max.y, max.y, 1e-3f);
}

// `match` takes part in the MatchWidthOrHeight mode: 0 follows the width, 1 the height.
struct ScaleCase
{
    glm::vec2 screen;
    CanvasScaleMode mode;
    float match;
    float expected;
};

// The reference is 1920×1080. Fit takes the smaller of the two ratios: 960×1080 gives 0.5 and 1,
// so the scale is 0.5 and the whole reference area stays visible.
TEST_F(UILayoutTest, CanvasScaleFollowsTheScreenAgainstTheReference)
{
    MakeCanvas();
    const ScaleCase cases[] = {
        {{1920, 1080}, CanvasScaleMode::Fit, 0.0f, 1.0f},
        {{3840, 2160}, CanvasScaleMode::Fit, 0.0f, 2.0f},
        {{960, 1080}, CanvasScaleMode::Fit, 0.0f, 0.5f},   // width limits
        {{1920, 540}, CanvasScaleMode::Fit, 0.0f, 0.5f},   // height limits
        {{960, 1080}, CanvasScaleMode::MatchWidthOrHeight, 0.0f, 0.5f},
        {{960, 1080}, CanvasScaleMode::MatchWidthOrHeight, 1.0f, 1.0f},
        // log blend halfway between ratios 0.5 and 1: 2^(-0.5)
        {{960, 1080}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 0.70710678f},
    };
    for (const ScaleCase& c : cases)
    {
        Canvas::SetScreenSize(c.screen);
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->Scale(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The canvas size is the screen measured in canvas units, so multiplying by the scale must
        // give the screen back: with a scale of 0.5, 1920 units make 960 pixels.
        EXPECT_NEAR(canvas->CanvasSize().x * canvas->Scale(), c.screen.x, 1e-2f);
    }
}

TEST_F(UILayoutTest, RectsResolveFromAnchorsPivotSizeAndPosition)
{
    SceneObject& root = MakeCanvas();
    struct Case
    {
        // The size is the anchor span times the parent's size plus `sizeDelta`. With equal anchors
        // the span is zero and `sizeDelta` is the size itself; with stretched anchors a negative
        // value is a margin.
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec2 min, max;  // on a 1920×1080 screen, scale 1
    };
    // For the top strip the width is 1 · 1920 + 0 and the height 0 · 1080 + 80. Its pivot, the
    // middle of its top edge, sits at y = 1080, so the box reaches down to 1000.
    const Case cases[] = {
        // centred 200×100, moved right 50 and down 20: centre (1010, 520)
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {50, -20}, {910, 470}, {1110, 570}},
        // bottom-left corner, pivot at its own corner
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {30, 40}, {30, 40}, {130, 90}},
        // top-right corner, pivot top-right, pulled in by (-10, -10)
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1810, 1020}, {1910, 1070}},
        // stretched with a 10 px margin all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1910, 1070}},
        // a top strip: full width, 80 tall, hanging from the top edge
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 1000}, {1920, 1080}},
    };
    for (const Case& c : cases)
    {
        SceneObject& o = scene->CreateObject("E", &root);
        auto& r = o.AddComponent<UIRect>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.SetAnchoredPosition(c.position);
        ExpectBox(r.ScreenRect(), c.min, c.max);
    }
}

TEST_F(UILayoutTest, ChildrenResolveInsideTheirParentAndFollowScreenAndLocalScale)
{
    SceneObject& root = MakeCanvas();
    SceneObject& panel = scene->CreateObject("Panel", &root);
    // `Pin` uses the anchor as the pivot too, so the given position is that of the panel's
    // bottom-left corner.
    panel.AddComponent<UIRect>().Pin({0, 0}, {400, 200}, {100, 100});  // (100,100)-(500,300)
    SceneObject& child = scene->CreateObject("Child", &panel);
    auto& cr = child.AddComponent<UIRect>();
    cr.Pin({1, 1}, {50, 20});  // its top-right corner at the panel's: (450,280)-(500,300)
    ExpectBox(cr.ScreenRect(), {450, 280}, {500, 300});

    // Half-size screen: everything halves.
    Canvas::SetScreenSize({960, 540});
    ExpectBox(cr.ScreenRect(), {225, 140}, {250, 150});
    EXPECT_NEAR(cr.ScreenScale().x, 0.5f, 1e-6f);
    Canvas::SetScreenSize({1920, 1080});

    // Scaling the panel by 2 about its pivot (its bottom-left corner at (100,100)).
    panel.transform.SetLocalScale({2, 2, 1});
    ExpectBox(panel.GetComponent<UIRect>()->ScreenRect(), {100, 100}, {900, 500});
    // The child's corner was (350, 180) from the panel's pivot. Doubled, this is (700, 360), which
    // puts it at (800, 460), and its 50×20 size covers 100×40 pixels.
    ExpectBox(cr.ScreenRect(), {800, 460}, {900, 500});
    // `RectSize` is in layout units and leaves out the scaling that `ScreenRect` applies.
    EXPECT_EQ(cr.RectSize(), glm::vec2(50, 20));

    // A plain object between them fills the panel: nothing changes.
    SceneObject& group = scene->CreateObject("Group", &panel);
    // False keeps the local values rather than the world position, so the child is laid out anew
    // in its new parent.
    child.transform.SetParent(&group.transform, false);
    ExpectBox(cr.ScreenRect(), {800, 460}, {900, 500});

    // Not below a canvas: empty.
    SceneObject& loose = scene->CreateObject("Loose");
    EXPECT_EQ(loose.AddComponent<UIRect>().ScreenRect().Size(), glm::vec2(0.0f));
}

// Alpha is the product of the groups from the object upwards, here 0.5 · 0.4 = 0.2 for C. B has no
// group of its own and takes A's 0.5. A flag switched off in an ancestor cannot be switched on
// again further down, and a group does not affect the objects above it.
TEST_F(UILayoutTest, CanvasGroupsMultiplyAlphaAndCombineFlags)
{
    SceneObject& root = MakeCanvas();
    SceneObject& a = scene->CreateObject("A", &root);
    SceneObject& b = scene->CreateObject("B", &a);
    SceneObject& c = scene->CreateObject("C", &b);
    auto& ga = a.AddComponent<CanvasGroup>();
    auto& gc = c.AddComponent<CanvasGroup>();
    ga.alpha = 0.5f;
    gc.alpha = 0.4f;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(c), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(b), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(root), 1.0f);

    ga.interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableOf(c));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(c));
    gc.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsOf(c));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(b));

    ga.SetEnabled(false);  // a disabled group has no effect
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(c), 0.4f);
    // C's own group was interactable all along; it was A's flag that held it back.
    EXPECT_TRUE(CanvasGroup::InteractableOf(c));
}

TEST_F(UILayoutTest, DrawOrderIsDepthFirstAndCanvasesSortBySortOrder)
{
    SceneObject& root = MakeCanvas();
    SceneObject& a = scene->CreateObject("A", &root);
    SceneObject& a1 = scene->CreateObject("A1", &a);
    SceneObject& b = scene->CreateObject("B", &root);
    SceneObject& hidden = scene->CreateObject("Hidden", &root);
    hidden.SetActive(false);
    // A parent is drawn before its children, and a whole subtree before the next sibling. Inactive
    // objects are left out.
    std::vector<SceneObject*> expected{&root, &a, &a1, &b};
    EXPECT_EQ(canvas->ObjectsInDrawOrder(), expected);

    SceneObject& over = scene->CreateObject("Over");
    auto& overCanvas = over.AddComponent<Canvas>();
    overCanvas.sortOrder = -1;
    SceneObject& nested = scene->CreateObject("Nested", &root);
    nested.AddComponent<Canvas>();
    // Sorted from back to front: -1 puts `Over` first although it was created later. The nested
    // canvas is missing because it lies below another canvas.
    std::vector<Canvas*> roots{&overCanvas, canvas};
    EXPECT_EQ(Canvas::RootCanvases(*scene), roots);
    // Raising the order moves it to the front at the next query, with no rebuilding step in
    // between.
    overCanvas.sortOrder = 5;
    roots = {canvas, &overCanvas};
    EXPECT_EQ(Canvas::RootCanvases(*scene), roots);
}
}
