/*
 * Builds small UI trees in a scene, turns them into a triangle list and checks positions, colours,
 * texture coordinates and text records on the CPU, with no drawing. The fixture owns one builder,
 * one list and a root object with a canvas; a test hangs elements under that root, calls Build for
 * a window size, then reads the list and the builder's texts(). Both results describe the latest
 * build, so they are read before the next one. A quad is two triangles, or six consecutive
 * vertices, which is what the index arithmetic rests on. The last test stands apart with its own
 * scene and font atlas, because it has to fill that atlas.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"

#include "FontTestSupport.h"
#include "platform/render/ui/UIDrawBuilder.h"
#include "SampleStyle.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "support/SceneFixture.h"

namespace
{
const SpriteLibrary& Sprites() { return SharedSprites(); }

// Starts inside out, so the first vertex replaces both corners. If no vertex falls in the range,
// min stays at 1e9 and max at -1e9, which fails a comparison with a real edge.
struct Bounds
{
    glm::vec2 min{1e9f}, max{-1e9f};
};

// Covers count vertices from first on, or the rest of the list by default. Quad n is (n * 6, 6).
Bounds BoundsOf(const UIDrawList& list, size_t first = 0, size_t count = ~size_t{0})
{
    Bounds b;
    const auto& v = list.vertices();
    // The test is on i - first rather than first + count, since adding to the default count of all
    // one bits would wrap round. The subtraction can't go below zero because i starts at first.
    for (size_t i = first; i < v.size() && i - first < count; ++i)
    {
        b.min = glm::min(b.min, v[i].position);
        b.max = glm::max(b.max, v[i].position);
    }
    return b;
}
}

class UIDrawBuilderTest : public SceneFixture
{
protected:
    // The canvas root exists before a test body runs, so elements can be parented to it at once.
    UIDrawBuilderTest() : builder(SharedFont(), Sprites())
    {
        root = &scene->CreateObject("UI");
        canvas = &root->AddComponent<Canvas>();
    }
    // The screen size is static on Canvas and outlives the test, so the reference size is put back
    // for whichever test runs next.
    ~UIDrawBuilderTest() override { Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    // Anchor runs from 0 to 1 with y upwards, so {0, 1} is the parent's top-left corner. The
    // expected edges below take the same point of the element as its pivot: pos moves the
    // element's own top-left corner there, and its centre for {0.5, 0.5}.
    SceneObject& Element(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos)
    {
        auto& o = scene->CreateObject(name, &parent);
        o.AddComponent<UIRect>().Pin(anchor, size, pos);
        return o;
    }
    // Returns the member list itself, not a copy: a reference kept from one call shows the
    // contents of the next.
    const UIDrawList& Build(float w, float h)
    {
        builder.Build(*scene, {w, h}, list);
        return list;
    }

    UIDrawBuilder builder;
    UIDrawList list;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
};

// Traced for 1280x1024: the scale is min(0.667, 0.948) = 0.667, so left is round(13.33) = 13,
// right is round(146.67) = 147, top is round(1017.33) = 1017 and bottom is 984.
TEST_F(UIDrawBuilderTest, ReferenceLayoutScalesToTheWindow)
{
    // Pinned 20 px in from the left and 10 px down from the top of 1920x1080.
    auto& panel = Element(*root, "Panel", {0, 1}, {200, 50}, {20, -10});
    panel.AddComponent<Image>();
    struct Case
    {
        float w, h, scale;
    };
    // The canvas scale is min(w / 1920, h / 1080); edges land on whole pixels.
    for (Case c : {Case{1920, 1080, 1.0f}, Case{1280, 720, 2.0f / 3.0f}, Case{2560, 1080, 1.0f}, Case{1280, 1024, 2.0f / 3.0f}})
    {
        Bounds b = BoundsOf(Build(c.w, c.h));
        // y grows upwards from the bottom of the window, so the top edge is measured down from the
        // window height.
        float left = std::round(20.0f * c.scale), top = std::round(c.h - 10.0f * c.scale);
        EXPECT_FLOAT_EQ(b.min.x, left) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.max.y, top) << c.w << "x" << c.h;
        // The far edge is rounded as a position, not as left plus a rounded width. At scale 2/3
        // that gives 147 - 13 = 134 pixels, where the width rounded alone would be 133.
        EXPECT_FLOAT_EQ(b.max.x, std::round(20.0f * c.scale + 200.0f * c.scale)) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.min.y, std::round(c.h - 10.0f * c.scale - 50.0f * c.scale)) << c.w << "x" << c.h;
    }
}

// The drawn size is the font size times the canvas scale, rounded and then held at twelve or more:
// 20 gives 13.33 and draws at 13, while 14 gives 9.33 and is raised to 12.
TEST_F(UIDrawBuilderTest, TextNeverDrawsUnderTwelvePixels)
{
    struct Case
    {
        float fontSize, w, h;
        int drawn;
    };
    const std::vector<Case> cases = {
        {UIStyle::smallText, 1280, 720, 13},  // the HUD's smallest text: 20 x 2/3 = 13.3
        {14, 1280, 720, 12},                  // 9.3 would be too small
        {36, 1280, 720, 24},
        {14, 1920, 1080, 14},
        {10, 1920, 1080, 12},
        {UIStyle::titleText, 3840, 2160, 88},
    };
    auto& label = Element(*root, "Label", {0.5f, 0.5f}, {600, 100}, {0, 0});
    auto& text = label.AddComponent<Text>();
    text.text = "HHH";
    for (const auto& c : cases)
    {
        text.fontSize = c.fontSize;
        Build(c.w, c.h);
        // Asserted rather than expected, so that a missing text ends the test before texts()[0] is
        // read.
        ASSERT_EQ(builder.texts().size(), 1u);
        EXPECT_EQ(builder.texts()[0].pixelSize, c.drawn) << c.fontSize << " at " << c.w;
        EXPECT_GE(builder.texts()[0].pixelSize, UIDrawBuilder::minTextPixels);
        // The quads are the bitmaps of that size, one texel per pixel.
        const GlyphInfo& h = SharedFont().Glyph(FontFace::Regular, c.drawn, U'H');
        // Three letters make three quads, six triangles; the first six vertices are therefore the
        // first H alone.
        ASSERT_EQ(list.TriangleCount(), 6u);
        Bounds first = BoundsOf(list, 0, 6);
        EXPECT_FLOAT_EQ(first.max.y - first.min.y, static_cast<float>(h.size.y));
        EXPECT_FLOAT_EQ(first.max.x - first.min.x, static_cast<float>(h.size.x));
    }
    // The 12 px bitmap really is taller than a 9 px one would be.
    EXPECT_GT(SharedFont().Glyph(FontFace::Regular, 12, U'H').size.y, SharedFont().Glyph(FontFace::Regular, 9, U'H').size.y);
    // An element scaled to nothing draws no text at all.
    label.transform.SetLocalScale({0, 0, 1});
    // The twelve-pixel floor must not bring a label of zero scale back to a readable size.
    Build(1280, 720);
    EXPECT_TRUE(builder.texts().empty());
    EXPECT_TRUE(list.Empty());
}

TEST_F(UIDrawBuilderTest, TextOnAScaledCardScalesWithItAndKeepsItsLines)
{
    // A card growing into view: its body text keeps the lines it has at full
    // size and shrinks with the card about the card's centre, never running out of it.
    auto& card = Element(*root, "Card", {0.5f, 0.5f}, {600, 300}, {0, 0});
    auto& body = Element(card, "Body", {0.5f, 0.5f}, {520, 220}, {0, 0});
    auto& text = body.AddComponent<Text>();
    text.text = "A few steps show you how; the banner on the left always says what to do next.";
    text.fontSize = 36.0f;
    text.alignment = TextAlign::TopLeft;
    Build(1920, 1080);
    ASSERT_EQ(builder.texts().size(), 1u);
    // The line count at full size is the yardstick for the shrunken builds.
    const size_t lines = builder.texts()[0].block.lines.size();
    // The text has to wrap at full size, or the comparison would say nothing about kept line
    // breaks.
    ASSERT_GT(lines, 1u);
    // At 0.2 the font comes to 7.2 pixels, below the twelve-pixel floor for ordinary labels, yet
    // the glyphs still have to fit a body of only 104 by 44 pixels.
    for (float scale : {0.75f, 0.5f, 0.2f})
    {
        SCOPED_TRACE(scale);
        card.transform.SetLocalScale({scale, scale, 1});
        Build(1920, 1080);
        ASSERT_EQ(builder.texts().size(), 1u);
        EXPECT_EQ(builder.texts()[0].block.lines.size(), lines) << "not wrapped again to the shrunken width";
        // Taken after the scale is set, so this is the shrunken box; the checks allow one pixel
        // beyond each side.
        const UIBox box = UIRect::ScreenRectOf(body);
        for (const PlacedGlyph& g : builder.texts()[0].block.glyphs)
        {
            EXPECT_GE(g.min.x, box.min.x - 1.0f);
            EXPECT_LE(g.max.x, box.max.x + 1.0f);
            EXPECT_GE(g.min.y, box.min.y - 1.0f);
            EXPECT_LE(g.max.y, box.max.y + 1.0f);
        }
    }
}

TEST_F(UIDrawBuilderTest, CanvasGroupAlphaMultipliesThroughNesting)
{
    auto& outer = Element(*root, "Outer", {0.5f, 0.5f}, {400, 400}, {0, 0});
    auto& inner = Element(outer, "Inner", {0.5f, 0.5f}, {200, 200}, {0, 0});
    auto& leaf = Element(inner, "Leaf", {0.5f, 0.5f}, {100, 100}, {0, 0});
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    auto& img = leaf.AddComponent<Image>();
    img.color = {0.2f, 0.4f, 0.6f, 0.8f};
    struct Case
    {
        float outer, inner;
        bool innerEnabled;
        float alpha;  // of the leaf's vertices; 0 = not drawn
    };
    // The leaf's own 0.8 is multiplied by each enabled group above it: 0.8 * 0.5 * 0.5 = 0.2. With
    // the inner group disabled, 0.8 * 0.25 = 0.2 and its 0.5 drops out.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true, 0.8f}, {0.5f, 0.5f, true, 0.2f}, {0.5f, 1.0f, true, 0.4f},
        {0.25f, 0.5f, false, 0.2f},  // a disabled group has no effect
        {0.0f, 1.0f, true, 0.0f},    // faded out: nothing drawn
    };
    for (const auto& c : cases)
    {
        outerGroup.alpha = c.outer;
        innerGroup.alpha = c.inner;
        innerGroup.SetEnabled(c.innerEnabled);
        Build(1920, 1080);
        if (c.alpha == 0.0f)
        {
            EXPECT_TRUE(list.Empty());
            continue;
        }
        ASSERT_EQ(list.TriangleCount(), 2u);
        for (const UIVertex& v : list.vertices())
        {
            EXPECT_FLOAT_EQ(v.color.a, c.alpha) << c.outer << " " << c.inner;
            // Fading touches alpha alone; red stays at 0.2, so the vertex colours are not
            // premultiplied.
            EXPECT_FLOAT_EQ(v.color.r, 0.2f);
        }
    }
}

TEST_F(UIDrawBuilderTest, ButtonsLookPressedAndGreyed)
{
    // The look applies to the button's image and to what the button holds.
    const glm::vec4 imageColor{0.2f, 0.6f, 1.0f, 1.0f};
    const glm::vec4 textColor{1.0f, 0.5f, 0.0f, 0.9f};
    auto& b = Element(*root, "Button", {0.5f, 0.5f}, {300, 100}, {0, 0});
    b.AddComponent<Image>().color = imageColor;
    auto& button = b.AddComponent<Button>();
    auto& caption = Element(b, "Caption", {0.5f, 0.5f}, {300, 100}, {0, 0});
    auto& text = caption.AddComponent<Text>();
    text.text = "Use";
    text.color = textColor;
    // Sits on the root, above the button, so its interactable flag has to reach the button through
    // the hierarchy.
    auto& group = root->AddComponent<CanvasGroup>();

    const float p = UIDrawBuilder::pressedShade;
    // Pressing darkens the three colour channels by one factor and leaves alpha as it was.
    auto pressed = [&](glm::vec4 c) { return glm::vec4(c.r * p, c.g * p, c.b * p, c.a); };
    // Each channel moves towards the colour's weighted brightness by disabledGreyMix: 0 would
    // leave it alone, 1 would make it fully grey. For the image colour the grey is 0.0598 + 0.3522
    // + 0.114 = 0.526. Alpha is scaled separately.
    auto greyed = [&](glm::vec4 c) {
        float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        auto mix = [&](float v) { return v + (grey - v) * UIDrawBuilder::disabledGreyMix; };
        return glm::vec4(mix(c.r), mix(c.g), mix(c.b), c.a * UIDrawBuilder::disabledAlpha);
    };
    struct Case
    {
        bool pressed, interactable, groupInteractable;
        glm::vec4 image, text;
    };
    const std::vector<Case> cases = {
        {false, true, true, imageColor, textColor},
        {true, true, true, pressed(imageColor), pressed(textColor)},
        {false, false, true, greyed(imageColor), greyed(textColor)},
        {true, false, true, greyed(imageColor), greyed(textColor)},  // greyed wins over pressed
        // A group above that blocks interaction greys the button too.
        {false, true, false, greyed(imageColor), greyed(textColor)},
    };
    auto near = [](glm::vec4 a, glm::vec4 e) { return glm::all(glm::lessThan(glm::abs(a - e), glm::vec4(1e-5f))); };
    // All three flags are set on each pass, so no case inherits state from the one before.
    for (const auto& c : cases)
    {
        button.pressed = c.pressed;
        button.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        Build(1920, 1080);
        // A lower bound, because the caption's glyphs add triangles after the image's two.
        ASSERT_GE(list.TriangleCount(), 2u);
        for (size_t i = 0; i < 6; ++i)  // the button's image comes first
            EXPECT_TRUE(near(list.vertices()[i].color, c.image)) << c.pressed << c.interactable << c.groupInteractable;
        ASSERT_EQ(builder.texts().size(), 1u);
        EXPECT_TRUE(near(builder.texts()[0].color, c.text)) << c.pressed << c.interactable << c.groupInteractable;
        // From vertex 6 on the list holds caption glyphs, which must carry the same colour as the
        // text record.
        for (size_t i = 6; i < list.vertices().size(); ++i) EXPECT_TRUE(near(list.vertices()[i].color, c.text));
    }
}

TEST_F(UIDrawBuilderTest, DrawOrderFollowsSortOrderAndHierarchy)
{
    // A second canvas with a lower sort order is drawn first even though made later.
    auto& parent = Element(*root, "Parent", {0.5f, 0.5f}, {400, 400}, {0, 0});
    parent.AddComponent<Image>().color = {1, 0, 0, 1};
    auto& child = Element(parent, "Child", {0.5f, 0.5f}, {100, 100}, {0, 0});
    child.AddComponent<Image>().color = {0, 0, 1, 1};
    auto& sibling = Element(*root, "Sibling", {0.5f, 0.5f}, {50, 50}, {0, 0});
    sibling.AddComponent<Image>().color = {0, 1, 0, 1};
    auto& hidden = Element(*root, "Hidden", {0.5f, 0.5f}, {50, 50}, {0, 0});
    hidden.AddComponent<Image>().color = {1, 1, 0, 1};
    // Two ways of hiding are covered: here the whole object is inactive, and below only the image
    // component is disabled. Neither may add a quad.
    hidden.SetActive(false);
    auto& disabled = Element(*root, "Disabled", {0.5f, 0.5f}, {50, 50}, {0, 0});
    disabled.AddComponent<Image>().SetEnabled(false);
    auto& back = scene->CreateObject("Back");
    back.AddComponent<Canvas>().sortOrder = -1;
    auto& backImage = Element(back, "BackImage", {0.5f, 0.5f}, {50, 50}, {0, 0});
    backImage.AddComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1};
    canvas->sortOrder = 0;

    Build(1920, 1080);
    // Four visible images at two triangles each; the hidden and the disabled one would raise this
    // to twelve.
    ASSERT_EQ(list.TriangleCount(), 8u);
    std::vector<glm::vec4> order;
    // Steps one quad at a time and takes its first vertex, giving one colour per image in draw
    // order.
    for (size_t i = 0; i < list.vertices().size(); i += 6) order.push_back(list.vertices()[i].color);
    // Grey from the canvas with order -1, then red parent, blue child and green sibling: a parent
    // comes before its child, and the child's subtree before the next sibling.
    const std::vector<glm::vec4> expected = {{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    EXPECT_EQ(order, expected);
}

TEST_F(UIDrawBuilderTest, UnknownSpriteDrawsAPlainRectAndLogsOnce)
{
    auto& o = Element(*root, "Icon", {0.5f, 0.5f}, {64, 64}, {0, 0});
    auto& img = o.AddComponent<Image>();
    img.sprite = "NoSuchIcon";
    Build(1920, 1080);
    // Built twice on purpose: the message must appear once in total, not once per build, and the
    // list must hold one rectangle, not two.
    Build(1920, 1080);
    EXPECT_EQ(log.Count("UI sprite not found: NoSuchIcon (drawn as a plain rectangle)"), 1);
    ASSERT_EQ(list.TriangleCount(), 2u);
    // A plain rectangle samples the middle of the atlas's white cell, so the tint comes through
    // unchanged. The tolerance below is four texels expressed in texture coordinates.
    glm::vec2 whiteCentre = (Sprites().White().uvTopLeft + Sprites().White().uvBottomRight) * 0.5f;
    for (const UIVertex& v : list.vertices())
    {
        EXPECT_NEAR(v.uv.x, whiteCentre.x, 4.0f / SpriteLibrary::atlasSize);
        EXPECT_NEAR(v.uv.y, whiteCentre.y, 4.0f / SpriteLibrary::atlasSize);
    }
    // A known sprite samples its own cell.
    img.sprite = "Gear";
    Build(1920, 1080);
    const SpriteInfo* gear = Sprites().Find("Gear");
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.x, gear->region.uvTopLeft.x);
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.y, gear->region.uvBottomRight.y);  // bottom-left corner
}

TEST_F(UIDrawBuilderTest, OverflowingTextIsReported)
{
    // At 1920x1080 a 40 px DejaVu line is about 46.6 px tall (2384/2048 em).
    auto& o = Element(*root, "Label", {0.5f, 0.5f}, {300, 50}, {0, 0});
    auto& text = o.AddComponent<Text>();
    text.fontSize = 40;
    const float lineHeight = SharedFont().Metrics(FontFace::Regular, 40).lineHeight;
    // The box must hold one line but not two (about 46.6 against 93.1 in 50), so a second line is
    // enough to overflow.
    ASSERT_LT(lineHeight, 50.0f);
    ASSERT_GT(2 * lineHeight, 50.0f);
    struct Case
    {
        const char* text;
        bool overflows;
    };
    const std::vector<Case> cases = {
        {"Day 3", false},
        {"Supercalifragilistic", true},  // one word wider than 300 px: broken onto two lines
        {"one two three four five", true},  // wraps to more lines than fit
        {"", false},
    };
    for (const auto& c : cases)
    {
        text.text = c.text;
        Build(1920, 1080);
        // Empty text leaves no record at all, so there is nothing to ask Overflows() of and the
        // loop moves on before indexing.
        if (std::string(c.text).empty())
        {
            EXPECT_TRUE(builder.texts().empty());
            continue;
        }
        ASSERT_EQ(builder.texts().size(), 1u);
        EXPECT_EQ(builder.texts()[0].Overflows(), c.overflows) << c.text;
    }
}

TEST(UIDrawBuilderAtlasTest, ABuildThatFillsTheGlyphAtlasIsRebuiltWithFreshPlaces)
{
    Log::SetConsole(false);
    // The fill sequence: big bold capitals at growing sizes.
    auto fill = [](FontAtlas& f, int count) {
        int n = 0;
        for (int px = 60; px <= FontAtlas::maxPixelSize; px += 4)
            for (char32_t c = U'A'; c <= U'Z'; ++c)
            {
                if (n == count) return n;
                uint64_t g = f.generation();
                // Bold, whereas the labels below are looked up as Regular, so filling doesn't
                // place their glyphs beforehand.
                f.Glyph(FontFace::Bold, px, c);
                ++n;
                if (count < 0 && f.generation() != g) return n;
            }
        // Reached when the sizes run out first; a probe that ends here still has generation 0 and
        // fails the assertion below.
        return n;
    };
    std::string error;
    FontAtlas probe;
    ASSERT_TRUE(probe.Load(error)) << error;
    // Measured on a throwaway atlas. If the 300th glyph caused the reset, the real atlas gets 299
    // and is left on the brink.
    const int untilReset = fill(probe, -1);
    ASSERT_EQ(probe.generation(), 1u) << "the atlas never filled";

    FontAtlas font;
    ASSERT_TRUE(font.Load(error)) << error;
    fill(font, untilReset - 1);  // one glyph short of full
    ASSERT_EQ(font.generation(), 0u);

    Scene scene;
    auto& root = scene.CreateObject("UI");
    root.AddComponent<Canvas>();
    // A small text first: its glyphs still fit in the old atlas...
    auto& s = scene.CreateObject("Small", &root);
    s.AddComponent<UIRect>().Pin({0.5f, 1}, {400, 60}, {0, 0});
    auto& small = s.AddComponent<Text>();
    small.text = "abc";
    small.fontSize = 20;
    // ...then a big one that fills it.
    auto& o = scene.CreateObject("Big", &root);
    o.AddComponent<UIRect>().Pin({0.5f, 0.5f}, {1900, 400}, {0, 0});
    auto& text = o.AddComponent<Text>();
    text.text = "QRSTUVWXYZ";
    text.fontSize = 150;
    UIDrawBuilder builder(font, SharedSprites());
    UIDrawList list;
    builder.Build(scene, {1920, 1080}, list);
    // Exactly one reset: it comes while the big text is laid out, after the small text's places
    // were taken, so those places are stale unless the build starts over.
    EXPECT_EQ(font.generation(), 1u);
    // Every quad points at the glyph's place in the atlas as it is now.
    ASSERT_EQ(builder.texts().size(), 2u);
    ASSERT_EQ(builder.texts()[0].block.glyphs.size(), 3u);
    ASSERT_EQ(builder.texts()[1].block.glyphs.size(), 10u);
    for (const DrawnText& d : builder.texts())
        for (const PlacedGlyph& g : d.block.glyphs)
        {
            // Asks the atlas where the glyph lies now. A lookup can itself use room, which is why
            // the generation is checked once more at the end.
            const GlyphInfo& now = font.Glyph(FontFace::Regular, d.pixelSize, g.codePoint);
            EXPECT_EQ(g.uvTopLeft, now.uvMin) << static_cast<char>(g.codePoint) << " at " << d.pixelSize;
        }
    // And the triangle list carries the same places.
    ASSERT_EQ(list.TriangleCount(), 26u);
    // Vertex 5 closes the first quad at its top-left corner; vertex 0 is the bottom-left one.
    EXPECT_EQ(list.vertices()[5].uv, builder.texts()[0].block.glyphs[0].uvTopLeft);  // top-left corner of 'a
    EXPECT_EQ(font.generation(), 1u) << "looking the glyphs up again needed no new room";
    Canvas::SetScreenSize({1920.0f, 1080.0f});
}
