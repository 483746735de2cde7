/*
 * Builds a fixed HUD in a scene with sample text and colours, and hands back pointers to the parts
 * a test may want to inspect or change. Build creates the root canvas and hangs everything below
 * it, mostly through Element, which makes a child object and pins its rectangle. AddImage and
 * AddText then put the visible component on that object. The returned pointers are raw and
 * SampleHud frees nothing, so they are usable only while the scene's objects exist.
 */
#include "SampleHud.h"

#include "SampleStyle.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace
{
// Returns the new component so that callers can set more on it, as the radial dial does with its
// fill.
Image& AddImage(SceneObject& o, const std::string& sprite, glm::vec4 color)
{
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    return img;
}

Text& AddText(SceneObject& o, const std::string& s, float size, glm::vec4 color, TextAlign align, bool bold)
{
    auto& t = o.AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.bold = bold;
    return t;
}

Text& Label(Scene& scene, SceneObject& parent, const std::string& s, float size, glm::vec4 color, TextAlign align,
            bool bold, glm::vec2 inset = {0, 0})
{
    auto& o = scene.CreateObject("Label", &parent);
    auto& r = o.AddComponent<UIRect>();
    r.Stretch();
    // The inset is taken from both sides, hence the doubling: {10, 5} gives a sizeDelta of {-20,
    // -10}. The default inset leaves the size unchanged.
    r.sizeDelta = -inset * 2.0f;
    return AddText(o, s, size, color, align, bold);
}

Image& ContextButton(Scene& scene, SceneObject& parent, const std::string& name, const std::string& icon,
                     const std::string& caption, glm::vec4 color, glm::vec2 position)
{
    // Anchored and pivoted at the parent's bottom right corner, so a negative x moves the button
    // left and a positive y moves it up.
    auto& b = SampleHud::Element(scene, parent, name, {1, 0}, {300, 96}, position);
    auto& img = AddImage(b, "RoundedRect", color);
    // The Button shares an object with the background image, which lets callers reach it through
    // GetComponent on the returned Image.
    b.AddComponent<Button>();
    auto& i = SampleHud::Element(scene, b, "Icon", {0, 0.5f}, {60, 60}, {22, 0});
    AddImage(i, icon, UIStyle::textLight);
    // In the 300 wide button the icon covers x from 22 to 82. The caption ends 16 from the right
    // edge and covers 84 to 284, so the two boxes stay clear of each other.
    auto& t = SampleHud::Element(scene, b, "Caption", {1, 0.5f}, {200, 96}, {-16, 0});
    AddText(t, caption, UIStyle::bodyText, UIStyle::textLight, TextAlign::Center, true);
    return img;
}
}

SceneObject& SampleHud::Element(Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 position)
{
    auto& o = scene.CreateObject(name, &parent);
    // The anchor also serves as the pivot, so position is the offset between matching points of
    // child and parent. For {1, 1} that means from top right corner to top right corner.
    o.AddComponent<UIRect>().Pin(anchor, size, position);
    return o;
}

SampleHud SampleHud::Build(Scene& scene)
{
    SampleHud hud;
    auto& root = scene.CreateObject("UI");
    root.AddComponent<Canvas>();
    hud.canvas = &root;

    // Top bar: cash, day, time.
    auto& bar = scene.CreateObject("TopBar", &root);
    // The bar does not go through Element because its two anchors differ: they span the parent's
    // top edge, so the width follows the canvas and sizeDelta adds only the height of 96.
    auto& barRect = bar.AddComponent<UIRect>();
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.sizeDelta = {0, 96};
    AddImage(bar, "", UIStyle::barColor);
    AddImage(Element(scene, bar, "Coin", {0, 0.5f}, {60, 60}, {28, 0}), "Coin", UIStyle::cashColor);
    auto& cash = Element(scene, bar, "Cash", {0, 0.5f}, {360, 80}, {104, 0});
    hud.cashText = &AddText(cash, "$1,250.75", UIStyle::titleText, UIStyle::cashColor, TextAlign::Left, true);
    auto& day = Element(scene, bar, "Day", {0.5f, 0.5f}, {300, 80}, {0, 0});
    AddText(day, "Day 3", UIStyle::titleText, UIStyle::textLight, TextAlign::Center, true);
    // Measured from the bar's right edge, the clock spans 266 to 210 and the time box 204 to 24,
    // which leaves a gap of 6.
    AddImage(Element(scene, bar, "ClockIcon", {1, 0.5f}, {56, 56}, {-210, 0}), "Clock", UIStyle::textLight);
    auto& time = Element(scene, bar, "Time", {1, 0.5f}, {180, 80}, {-24, 0});
    AddText(time, "08:45", UIStyle::titleText, UIStyle::textLight, TextAlign::Right, false);

    // Day progress: a radial fill under a ring.
    auto& dial = Element(scene, root, "DayDial", {1, 1}, {84, 84}, {-24, -120});
    hud.radial = &AddImage(dial, "Circle", UIStyle::accentOrange);
    hud.radial->fillMethod = FillMethod::Radial360;
    hud.radial->fillAmount = 0.25f;

    // Shop button.
    auto& shop = Element(scene, root, "ShopButton", {0, 1}, {112, 112}, {24, -120});
    AddImage(shop, "Circle", UIStyle::accentOrange);
    shop.AddComponent<Button>();
    AddImage(Element(scene, shop, "Icon", {0.5f, 0.5f}, {68, 68}, {0, 0}), "Cart", UIStyle::textLight);

    // Alert banner.
    auto& alert = Element(scene, root, "Alert", {0.5f, 1}, {960, 84}, {0, -124});
    AddImage(alert, "RoundedRect", UIStyle::alertColor);
    // The text goes on a child object, which gives it a rectangle of its own inside the banner.
    Label(scene, alert, "You don't have enough money for this!", UIStyle::bodyText, UIStyle::textLight,
          TextAlign::Center, true);

    // Item description, shown through a canvas group.
    auto& desc = Element(scene, root, "ItemDescription", {1, 0.5f}, {420, 150}, {-40, 140});
    desc.AddComponent<CanvasGroup>().alpha = 1.0f;
    AddImage(desc, "RoundedRect", UIStyle::panelColor);
    AddImage(Element(scene, desc, "Icon", {0, 0.5f}, {104, 104}, {22, 0}), "ProductJar", UIStyle::accentOrange);
    // Pinned to the card's right side, the name covers x from 134 to 404 of 420, just past the
    // icon that ends at 126.
    auto& name = Element(scene, desc, "Name", {1, 1}, {270, 70}, {-16, -12});
    AddText(name, "Tomato Sauce", UIStyle::bodyText, UIStyle::textDark, TextAlign::Left, true);
    auto& qty = Element(scene, desc, "Quantity", {1, 0}, {270, 60}, {-16, 14});
    AddText(qty, "12", UIStyle::labelText, UIStyle::textDark, TextAlign::Left, false);

    // Context buttons, bottom right.
    hud.useButton = &ContextButton(scene, root, "UseButton", "Hand", "Use", UIStyle::accentGreen, {-40, 360});
    hud.pressedButton = &ContextButton(scene, root, "OpenBox", "Box", "Open", UIStyle::accentBlue, {-40, 250});
    // The pressed state is set by hand, so the pressed look can be drawn without any input.
    hud.pressedButton->GetComponent<Button>()->pressed = true;
    hud.greyedButton = &ContextButton(scene, root, "Place", "Check", "Place", UIStyle::accentOrange, {-40, 140});
    hud.greyedButton->GetComponent<Button>()->interactable = false;

    // Walking controls: the stick, the sprint button and its hint.
    auto& stick = Element(scene, root, "Stick", {0, 0}, {280, 280}, {60, 60});
    AddImage(stick, "Ring", UIStyle::controlColor);
    AddImage(Element(scene, stick, "Knob", {0.5f, 0.5f}, {120, 120}, {0, 0}), "Circle", UIStyle::controlColor);
    auto& sprint = Element(scene, root, "Sprint", {1, 0}, {130, 130}, {-380, 60});
    AddImage(sprint, "Circle", UIStyle::controlColor);
    AddImage(Element(scene, sprint, "Icon", {0.5f, 0.5f}, {72, 72}, {0, 0}), "ArrowUp", UIStyle::textLight);
    // The hint is centred under the sprint button: both have their middle 445 left of the canvas
    // edge (380 + 65 and 325 + 120). It spans heights 20 to 60, ending where the button begins.
    auto& hint = Element(scene, root, "SprintHint", {1, 0}, {240, 40}, {-325, 20});
    hud.hintText = &AddText(hint, "Hold to sprint", UIStyle::smallText, UIStyle::textLight, TextAlign::Center, false);

    // Crosshair.
    AddImage(Element(scene, root, "Crosshair", {0.5f, 0.5f}, {24, 24}, {0, 0}), "CrosshairDot", UIStyle::textLight);
    return hud;
}
