/*
 * Turns anchors, pivots, sizes and local transforms into screen rectangles. Each query climbs from
 * the object to the nearest canvas and composes the mapping on the way back down; nothing is
 * stored, so a changed Transform or canvas size shows in the next call. The setters write only the
 * layout fields and the Transform's local position.
 */
#include "platform/ui/UIRect.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace
{
// How one object's local reference-pixel space maps to the screen: screen =
// origin + scale * local; `rmin`/`rmax` is its rectangle in that local space.
struct Frame
{
    // Stays false when no canvas is found on the way up; callers then return zeros.
    bool valid = false;
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 rmin{0.0f};
    glm::vec2 rmax{0.0f};
};

// Recursive: the parent's frame is resolved first, so the cost grows with the depth below the
// canvas.
Frame Resolve(const SceneObject& obj)
{
    Frame f;
    if (const Canvas* canvas = obj.GetComponent<Canvas>())
    {
        // The canvas covers the screen whatever its own transform says.
        float s = canvas->Scale();
        f.valid = true;
        f.scale = glm::vec2(s);
        // The origin and rmin stay zero, so canvas space starts at the screen's origin corner.
        f.rmax = canvas->CanvasSize();
        return f;
    }
    const Transform* parent = obj.transform.parent();
    if (!parent) return f;
    Frame p = Resolve(parent->gameObject());
    if (!p.valid) return f;

    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
    if (const UIRect* r = obj.GetComponent<UIRect>())
    {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        sizeDelta = r->sizeDelta;
    }
    glm::vec2 pSize = p.rmax - p.rmin;
    glm::vec2 a0 = p.rmin + anchorMin * pSize;
    glm::vec2 a1 = p.rmin + anchorMax * pSize;
    glm::vec2 size = (a1 - a0) + sizeDelta;
    glm::vec3 local = obj.transform.localPosition();
    // For a parent spanning -100 to 100, centred anchors and pivot, a sizeDelta of 100 and local x
    // 10, the pivot lands at 10 and the element covers -40 to 60.
    glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + glm::vec2(local.x, local.y);
    glm::vec3 ls = obj.transform.localScale();

    f.valid = true;
    f.origin = p.origin + p.scale * pivotPos;
    f.scale = p.scale * glm::vec2(ls.x, ls.y);
    // Local space has its zero at the pivot, which is why scaling leaves the pivot in place.
    f.rmin = -size * pivot;
    f.rmax = size * (glm::vec2(1.0f) - pivot);
    return f;
}
}

glm::vec2 UIRect::anchoredPosition() const
{
    glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void UIRect::SetAnchoredPosition(glm::vec2 p)
{
    glm::vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

void UIRect::Pin(glm::vec2 anchor, glm::vec2 size, glm::vec2 position)
{
    // With the pivot on the anchor, (1, 1) puts the element's top-right corner on the parent's
    // when the position is zero.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void UIRect::Stretch()
{
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
}

UIBox UIRect::ScreenRectOf(const SceneObject& obj)
{
    Frame f = Resolve(obj);
    if (!f.valid) return {};
    glm::vec2 a = f.origin + f.scale * f.rmin;
    glm::vec2 b = f.origin + f.scale * f.rmax;
    // A negative scale swaps the corners, so they are sorted to keep min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 UIRect::ScreenScaleOf(const SceneObject& obj)
{
    Frame f = Resolve(obj);
    return f.valid ? f.scale : glm::vec2(0.0f);
}

UIBox UIRect::ScreenRect() const { return ScreenRectOf(gameObject()); }

glm::vec2 UIRect::RectSize() const
{
    Frame f = Resolve(gameObject());
    return f.valid ? f.rmax - f.rmin : glm::vec2(0.0f);
}

glm::vec2 UIRect::ScreenScale() const { return ScreenScaleOf(gameObject()); }

Canvas* UIRect::RootCanvas() const { return GetComponentInParent<Canvas>(); }
