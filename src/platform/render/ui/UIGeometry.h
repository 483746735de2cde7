#pragma once
#include <glm/glm.hpp>

#include "platform/render/ui/UIDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBox.h"

/// A region of an atlas: the atlas coordinates of its top-left and
/// bottom-right corners (v grows downwards, row 0 at the top).
struct AtlasRegion
{
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

/// Turns UI rectangles into triangles: plain quads, fill-amount cuts and
/// nine-slice stretching. Positions are screen pixels, y up.
class UIGeometry
{
public:
    /// The atlas coordinate of a screen point inside `rect`, when `region`
    /// is stretched over the whole rect.
    static glm::vec2 UVAt(const UIBox& rect, const AtlasRegion& region, glm::vec2 point);

    /// Adds `rect` cut by a fill method: Horizontal keeps the left `amount`
    /// of the width, Vertical the bottom `amount` of the height, Radial360 a
    /// pie from twelve o'clock clockwise over `amount` of the turn; None (or
    /// an amount of 1 or more) adds the whole rect and an amount of 0 or less
    /// adds nothing. The atlas region stays mapped to the whole rect, so the
    /// cut reveals part of the picture rather than squeezing it.
    static void AddFilled(UIDrawList& list, const UIBox& rect, const AtlasRegion& region, FillMethod method,
                          float amount, glm::vec4 color);

    /// Adds `rect` as nine slices: the corners keep `border` (left, bottom,
    /// right, top; atlas pixels of a `regionPixels`-sized region) times
    /// `borderScale` screen pixels, shrunk by one common factor when the rect is too small;
    /// the edges and the centre stretch.
    static void AddSliced(UIDrawList& list, const UIBox& rect, const AtlasRegion& region, glm::vec2 regionPixels,
                          glm::vec4 border, float borderScale, glm::vec4 color);
};
