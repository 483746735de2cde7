#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UIBox.h"

class Canvas;

/// The layout rectangle of a UI element, relative to its parent's rectangle.
///
/// The anchors pick a box inside the parent rect (0..1 of its width and
/// height); `sizeDelta` is added to that box's size; the element's pivot sits
/// at the anchor box's pivot point plus the anchored position, which is the
/// object's Transform local position x, y (reference pixels) — so moving or
/// tweening the Transform moves the element. The Transform local scale x, y
/// scales the element (and its children) about its pivot. Rotation does not
/// change the resolved rectangle.
///
/// An object below a canvas without a UIRect fills its parent's rect, offset
/// by its local position.
class UIRect : public Component
{
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The anchored position in reference pixels (the Transform local x, y).
    glm::vec2 anchoredPosition() const;
    /// Sets the Transform local x, y; z is kept.
    void SetAnchoredPosition(glm::vec2 p);
    /// Anchors both at `anchor`, pivot at `anchor`, and the given size: a fixed-size element pinned to that point.
    void Pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    /// Anchors at the parent's corners with no margins: the element fills its parent.
    void Stretch();

    /// The resolved rectangle in screen pixels (y up from the bottom-left),
    /// at the current screen size. Empty (all zero) when not below a canvas.
    UIBox ScreenRect() const;
    /// The resolved size in reference pixels, before any scaling.
    glm::vec2 RectSize() const;
    /// Screen pixels per reference pixel for this element (canvas scale times the local scales above it).
    glm::vec2 ScreenScale() const;

    /// The nearest Canvas at or above this object, or nullptr.
    Canvas* RootCanvas() const;

    /// The screen rectangle of any object below a canvas (with or without a UIRect).
    static UIBox ScreenRectOf(const SceneObject& obj);
    /// Screen pixels per reference pixel at any object below a canvas.
    static glm::vec2 ScreenScaleOf(const SceneObject& obj);
};
