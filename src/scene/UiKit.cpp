/*
 * Builds interface elements from a few layers: Group makes a pinned rectangle, Panel and Icon add
 * an image to one, and MakeButton adds a Button to a Panel. KeyHint and the options rows are
 * composed from these. Each function returns a reference to what it made, except KeyHint, so
 * callers can still change pivot, scale or colour. Decorative images give up raycastTarget so that
 * they do not take presses meant for the control they belong to.
 */
#include "scene/UiKit.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace UiKit
{
SceneObject& Group(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position)
{
    SceneObject& o = s.CreateObject(name, &parent);
    o.AddComponent<UIRect>().Pin(anchor, size, position);
    return o;
}

SceneObject& Panel(Scene& s, SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, const glm::vec4& color, const std::string& sprite)
{
    SceneObject& o = Group(s, parent, name, anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.color = color;
    img.sprite = sprite;
    return o;
}

Text& Label(Scene& s, SceneObject& parent, const std::string& name, const std::string& text, float fontSize, TextAlign align,
            const glm::vec4& color, bool bold, glm::vec2 anchor, glm::vec2 size, glm::vec2 position)
{
    SceneObject& o = s.CreateObject(name, &parent);
    auto& rect = o.AddComponent<UIRect>();
    // Both sides must be positive to pin the label. With the default {0, 0}, or a size such as
    // {200, 0}, it fills the parent, and anchor and position are ignored.
    if (size.x > 0 && size.y > 0)
        rect.Pin(anchor, size, position);
    else
        rect.Stretch();
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.bold = bold;
    return t;
}

SceneObject& Icon(Scene& s, SceneObject& parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                  glm::vec2 size, glm::vec2 position, const glm::vec4& color)
{
    SceneObject& o = Group(s, parent, name, anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = false;
    return o;
}

Button& MakeButton(Scene& s, SceneObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 position, float fontSize, const glm::vec4& color)
{
    SceneObject& o = Panel(s, parent, name, anchor, size, position, color);
    auto& b = o.AddComponent<Button>();
    // No size is passed, so the caption stretches over the whole button.
    if (!caption.empty()) Label(s, o, "Label", caption, fontSize, TextAlign::Center, Colors::text, true);
    return b;
}

void KeyHint(Scene& s, SceneObject& button, const std::string& keys, HintSide side)
{
    if (keys.empty()) return;
    // An estimated width, not a measured one: "E / LMB" has 7 characters, giving 24 + 91 = 115.
    // size() counts bytes, so a character outside ASCII widens the plate more.
    const float width = 24.0f + 13.0f * static_cast<float>(keys.size());
    const glm::vec2 size{width, 32.0f};
    // Pinned to the button's bottom middle (or left middle), pivot on the far side: outside the button.
    const glm::vec2 anchor = side == HintSide::Below ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 0.5f);
    const glm::vec2 pivot = side == HintSide::Below ? glm::vec2(0.5f, 1.0f) : glm::vec2(1.0f, 0.5f);
    // Below puts the plate's top edge 6 under the button; Left puts its right edge 8 to the left
    // of it.
    const glm::vec2 gap = side == HintSide::Below ? glm::vec2(0.0f, -6.0f) : glm::vec2(-8.0f, 0.0f);
    SceneObject& plate = Panel(s, button, "KeysPlate", anchor, size, gap, {0.08f, 0.1f, 0.13f, 0.72f});
    plate.GetComponent<UIRect>()->pivot = pivot;
    plate.GetComponent<Image>()->raycastTarget = false;
    // The text is the plate's sibling, not its child, so it needs the same anchor, size, offset
    // and pivot to land on the plate.
    Text& t = Label(s, button, "Keys", keys, kHintFontSize, TextAlign::Center, {0.9f, 0.94f, 0.98f, 1.0f}, false, anchor,
                    size, gap);
    t.gameObject().GetComponent<UIRect>()->pivot = pivot;
}

Text& OptionCaption(Scene& s, SceneObject& card, const std::string& name, const std::string& caption, float y)
{
    SceneObject& box = Group(s, card, name, {0.5f, 0.5f}, {230, 44}, {kOptionCaptionRight, y});
    // Moving the pivot to the right edge makes -410 the place where the box ends: it spans -640 to
    // -410.
    box.GetComponent<UIRect>()->pivot = {1.0f, 0.5f};
    return Label(s, box, "Text", caption, 30.0f, TextAlign::Right);
}

Slider& OptionSlider(Scene& s, SceneObject& card, const std::string& name, const std::string& caption, glm::vec2 position)
{
    // The track keeps its raycast target and carries the Slider. At x = kOptionControlX it spans
    // -390 to -70, which leaves 20 between caption and track.
    SceneObject& o = Panel(s, card, name, {0.5f, 0.5f}, {320, 36}, position, {1, 1, 1, 0.2f});
    Slider& slider = o.AddComponent<Slider>();
    // A value of 1 agrees with the starting layout below: a full fill and the handle at the right
    // end.
    slider.value = 1.0f;
    SceneObject& fill = s.CreateObject("Fill", &o);
    UIRect& fillRect = fill.AddComponent<UIRect>();
    fillRect.Stretch();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.color = Colors::accent;
    fillImage.raycastTarget = false;
    SceneObject& handle = s.CreateObject("Handle", &o);
    UIRect& handleRect = handle.AddComponent<UIRect>();
    // Equal anchors give the handle a fixed size of 44 by 44, centred on one point of the track.
    handleRect.anchorMin = handleRect.anchorMax = {1.0f, 0.5f};
    handleRect.sizeDelta = {44, 44};
    Image& handleImage = handle.AddComponent<Image>();
    handleImage.sprite = "Circle";
    handleImage.raycastTarget = false;
    slider.fillRect = &fillRect;
    slider.handleRect = &handleRect;
    // The caption takes only the row's height from position; its x is fixed, so the captions line
    // up.
    OptionCaption(s, card, name + "Caption", caption, position.y);
    return slider;
}
}
