/*
 * Builds ad views as small trees of scene objects under one shared canvas, and finds their parts
 * again by child name. Box makes a placed object with an optional image, Words puts text on such
 * an object, and the two Make functions combine them. The child names join building to lookup, so
 * a name changed on one side only makes the lookup come back null. A banner starts hidden and
 * blank and is filled later, while a full-screen view gets its creative at once and hides just its
 * close control.
 */
#include "platform/ads/HouseAdViews.h"

#include "platform/ads/HouseAdSettings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace
{
const glm::vec4 kPaper{0.98f, 0.95f, 0.86f, 1.0f};
const glm::vec4 kInk{0.16f, 0.13f, 0.1f, 1.0f};
const glm::vec4 kStripe{0.93f, 0.45f, 0.2f, 1.0f};
const glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.9f};

// A null `color` leaves the object without an image; Words relies on this to get a bare box for
// its text.
SceneObject& Box(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 position, const glm::vec4* color, const std::string& sprite = "RoundedRect")
{
    SceneObject& o = s.CreateObject(name, &parent);
    o.AddComponent<UIRect>().Pin(anchor, size, position);
    if (color)
    {
        Image& img = o.AddComponent<Image>();
        img.color = *color;
        img.sprite = sprite;
    }
    return o;
}

Text& Words(Scene& s, SceneObject& parent, const std::string& name, const std::string& text, float size,
            glm::vec2 anchor, glm::vec2 box, glm::vec2 position, TextAlign align, const glm::vec4& color, bool bold)
{
    SceneObject& o = Box(s, parent, name, anchor, box, position, nullptr);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.bold = bold;
    return t;
}

// Anchors are fractions of the parent, with y counted upwards, so Top is y = 1. Custom shares the
// top left corner because its points are measured from there. The last return covers a value
// outside the enum.
glm::vec2 AnchorOf(AdPosition p)
{
    switch (p)
    {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    case AdPosition::Custom: return {0.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

// Gives null both when the path is not found and when the object there has no text, so callers
// must test the result.
Text* TextAt(SceneObject& view, const std::string& path)
{
    Transform* t = view.transform.Find(path);
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}
}

namespace HouseAdViews
{
SceneObject& Canvas(Scene& scene)
{
    // The canvas is looked up by name in the scene, so no pointer is kept here that could outlive
    // a scene.
    if (SceneObject* c = scene.Find("Ads")) return *c;
    SceneObject& root = scene.CreateObject("Ads");
    // Inside this namespace plain `Canvas` is the function, so the leading colons are needed to
    // reach the component type.
    root.AddComponent<::Canvas>().sortOrder = 100;
    return root;
}

SceneObject& MakeBanner(Scene& s, AdSize size, AdPosition position, glm::vec2 customPoints, std::function<void()> clicked)
{
    const glm::vec2 px = AdSizePoints(size) * kPixelsPerPoint;
    // Custom points count downwards from the top left while the interface's y grows upwards, hence
    // the minus sign. At 2 pixels per point, (10, 20) becomes an offset of (20, -40).
    const glm::vec2 offset = position == AdPosition::Custom ? glm::vec2(customPoints.x, -customPoints.y) * kPixelsPerPoint
                                                            : glm::vec2(0.0f);
    // Only the Banner size gets the strip layout; other sizes use the rectangle one.
    const bool strip = size == AdSize::Banner;
    SceneObject& view = Box(s, Canvas(s), strip ? "Banner" : "Rectangle", AnchorOf(position), px, offset, &kPaper, "");
    // Under any full-screen ad, even one shown before this view was made.
    view.transform.SetSiblingIndex(0);
    view.AddComponent<Button>().onClick.AddWired(std::move(clicked));
    Box(s, view, "Stripe", {0.0f, 0.5f}, {12.0f, px.y}, {0, 0}, &kStripe, "");
    Words(s, view, "Badge", "Ad", 18.0f, {1.0f, 1.0f}, {44, 26}, {-6, -4}, TextAlign::Center, kStripe, true);
    if (strip)
    {
        // The title is 52 narrower than the body, which leaves room for the 44 wide badge and its
        // inset of 6 at the right edge.
        Words(s, view, "Title", "", 28.0f, {0.0f, 0.5f}, {px.x - 96, 44}, {28, 20}, TextAlign::Left, kInk, true);
        Words(s, view, "Body", "", 20.0f, {0.0f, 0.5f}, {px.x - 44, 34}, {28, -24}, TextAlign::Left, kInk, false);
    }
    else
    {
        Words(s, view, "Title", "", 40.0f, {0.5f, 1.0f}, {px.x - 60, 110}, {0, -40}, TextAlign::Center, kInk, true);
        // The body's height follows the view's: 500 pixels high leaves 310 for the text, below the
        // title.
        Words(s, view, "Body", "", 28.0f, {0.5f, 0.5f}, {px.x - 70, px.y - 190}, {0, -50}, TextAlign::TopLeft, kInk,
              false);
    }
    // Its texts are still empty here, so the view stays hidden until it is activated from outside.
    view.SetActive(false);
    return view;
}

void FillBanner(SceneObject& view, const HouseCreative& creative)
{
    if (Text* t = TextAt(view, "Title")) t->text = creative.title;
    if (Text* t = TextAt(view, "Body")) t->text = creative.body;
}

SceneObject& MakeFullScreen(Scene& s, AdFormat format, const HouseCreative& creative, std::function<void()> clicked,
                            std::function<void()> closed)
{
    // A format other than Interstitial is treated as rewarded, both for this name and for the
    // badge text below.
    SceneObject& view = s.CreateObject(format == AdFormat::Interstitial ? "Interstitial" : "Rewarded", &Canvas(s));
    view.AddComponent<UIRect>().Stretch();
    // The backdrop has an image but no button, so a press on it beside the card runs neither
    // callback.
    Image& backdrop = view.AddComponent<Image>();
    backdrop.color = kBackdrop;
    SceneObject& card = Box(s, view, "Card", {0.5f, 0.5f}, {1100, 480}, {0, 0}, &kPaper);
    card.AddComponent<Button>().onClick.AddWired(std::move(clicked));
    Box(s, card, "Stripe", {0.5f, 1.0f}, {1100, 16}, {0, 0}, &kStripe, "");
    Words(s, card, "Badge", format == AdFormat::Interstitial ? "Ad" : "Rewarded ad", 24.0f, {0.0f, 1.0f}, {300, 40},
          {30, -30}, TextAlign::Left, kStripe, true);
    Words(s, card, "Title", creative.title, 60.0f, {0.5f, 1.0f}, {1000, 120}, {0, -90}, TextAlign::Center, kInk, true);
    Words(s, card, "Body", creative.body, 34.0f, {0.5f, 0.5f}, {960, 200}, {0, -100}, TextAlign::Top, kInk, false);
    // Starts empty; its text is set through Countdown(). The inset of 140 clears the close
    // control, which takes up 96 plus its own inset of 30, 126 in all.
    Words(s, view, "Countdown", "", 30.0f, {1.0f, 1.0f}, {420, 60}, {-140, -40}, TextAlign::Right,
          glm::vec4(1.0f), true);
    // The close control is a child of the view and not of the card, which keeps it apart from the
    // card's button and lets CloseControl find it by its bare name.
    SceneObject& close = Box(s, view, "Close", {1.0f, 1.0f}, {96, 96}, {-30, -22}, &kPaper, "Circle");
    close.AddComponent<Button>().onClick.AddWired(std::move(closed));
    Words(s, close, "Label", "X", 46.0f, {0.5f, 0.5f}, {96, 96}, {0, 0}, TextAlign::Center, kInk, true);
    // Until this object is activated, the view offers no way to run `closed`.
    close.SetActive(false);
    return view;
}

Text* Countdown(SceneObject& view) { return TextAt(view, "Countdown"); }

// Null when the view has no such child, as with a banner view.
SceneObject* CloseControl(SceneObject& view)
{
    Transform* t = view.transform.Find("Close");
    return t ? &t->gameObject() : nullptr;
}
}
