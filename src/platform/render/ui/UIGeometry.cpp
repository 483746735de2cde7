/*
 * Cuts a rectangle showing an atlas region into quads and triangles, for partly filled and
 * nine-slice images. The fills map screen points to atlas coordinates through UVAt, giving it the
 * whole rectangle, so a part shows its own piece of the picture and not the whole picture
 * squeezed. AddSliced works out its own coordinates, because borders and centre stretch by
 * different amounts. Rectangles without width or height add nothing.
 */
#include "platform/render/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

glm::vec2 UIGeometry::UVAt(const UIBox& rect, const AtlasRegion& region, glm::vec2 point)
{
    // The lower bound keeps an empty rect from dividing by zero.
    glm::vec2 size = glm::max(rect.Size(), glm::vec2(1e-6f));
    float fx = (point.x - rect.min.x) / size.x;
    float fy = (rect.max.y - point.y) / size.y;
    return {region.uvTopLeft.x + fx * (region.uvBottomRight.x - region.uvTopLeft.x),
            region.uvTopLeft.y + fy * (region.uvBottomRight.y - region.uvTopLeft.y)};
}

namespace
{
UIVertex Vertex(const UIBox& rect, const AtlasRegion& region, glm::vec2 p, glm::vec4 color)
{
    return {p, UIGeometry::UVAt(rect, region, p), color, 0.0f};
}

void AddBox(UIDrawList& list, const UIBox& rect, const AtlasRegion& region, const UIBox& part, glm::vec4 color)
{
    glm::vec2 tl = UIGeometry::UVAt(rect, region, {part.min.x, part.max.y});
    glm::vec2 br = UIGeometry::UVAt(rect, region, {part.max.x, part.min.y});
    list.AddQuad(part.min, part.max, tl, br, color, UITexture::Sprites);
}

// The point where the ray from the centre at `angle` (radians clockwise from
// straight up) leaves the rect.
glm::vec2 EdgePoint(const UIBox& rect, float angle)
{
    glm::vec2 c = rect.Center();
    glm::vec2 half = rect.Size() * 0.5f;
    glm::vec2 d{std::sin(angle), std::cos(angle)};
    // Distances along the ray to the side edges and to the top or bottom edge; the nearer one is
    // where it leaves. The huge value makes edges parallel to the ray lose. In a 200 by 100 rect
    // at 45 degrees they are about 141 and 71, so the ray leaves through the top.
    float tx = std::abs(d.x) > 1e-7f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-7f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
}

void UIGeometry::AddFilled(UIDrawList& list, const UIBox& rect, const AtlasRegion& region, FillMethod method,
                           float amount, glm::vec4 color)
{
    glm::vec2 size = rect.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Full fills end here and empty ones just below, so the cases of the switch see an amount
    // between 0 and 1.
    if (method == FillMethod::None || amount >= 1.0f)
    {
        AddBox(list, rect, region, rect, color);
        return;
    }
    if (amount <= 0.0f) return;
    switch (method)
    {
    case FillMethod::Horizontal:
        AddBox(list, rect, region, {rect.min, {rect.min.x + size.x * amount, rect.max.y}}, color);
        return;
    case FillMethod::Vertical:
        AddBox(list, rect, region, {rect.min, {rect.max.x, rect.min.y + size.y * amount}}, color);
        return;
    case FillMethod::Radial360:
    {
        const float turn = glm::two_pi<float>();
        const float end = turn * amount;
        const glm::vec2 half = size * 0.5f;
        // Corner angles, clockwise from up: top-right, bottom-right, bottom-left, top-left.
        const float a = std::atan2(half.x, half.y);
        // A square has its corners at 45, 135, 225 and 315 degrees; a 200 by 100 rect has the
        // first at about 63.
        const float corners[4] = {a, glm::pi<float>() - a, glm::pi<float>() + a, turn - a};
        const glm::vec2 cornerPoints[4] = {
            {rect.max.x, rect.max.y}, {rect.max.x, rect.min.y}, {rect.min.x, rect.min.y}, {rect.min.x, rect.max.y}};
        std::vector<glm::vec2> rim;
        rim.push_back(EdgePoint(rect, 0.0f));
        // Corners already swept become rim points. Half of a square gives top middle, top-right,
        // bottom-right and bottom middle, hence three triangles. The strict comparison avoids
        // doubling a corner on which the sweep ends.
        for (int i = 0; i < 4; ++i)
            if (corners[i] < end) rim.push_back(cornerPoints[i]);
        rim.push_back(EdgePoint(rect, end));
        UIVertex centre = Vertex(rect, region, rect.Center(), color);
        for (size_t i = 0; i + 1 < rim.size(); ++i)
            list.AddTriangle(centre, Vertex(rect, region, rim[i], color), Vertex(rect, region, rim[i + 1], color));
        return;
    }
    case FillMethod::None:
        return;
    }
}

void UIGeometry::AddSliced(UIDrawList& list, const UIBox& rect, const AtlasRegion& region, glm::vec2 regionPixels,
                           glm::vec4 border, float borderScale, glm::vec4 color)
{
    glm::vec2 size = rect.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Screen sizes of the left, bottom, right and top borders.
    glm::vec4 s = border * borderScale;
    // Shrink all four by one factor so that rounded corners stay round.
    float shrinkX = s.x + s.z > size.x ? size.x / (s.x + s.z) : 1.0f;
    float shrinkY = s.y + s.w > size.y ? size.y / (s.y + s.w) : 1.0f;
    // Borders of 20 and 20 in a width of 30 give 0.75, applied to the vertical borders too. The
    // middle column then has no width and is skipped in the loop.
    s *= std::min(shrinkX, shrinkY);

    const float xs[4] = {rect.min.x, rect.min.x + s.x, rect.max.x - s.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + s.y, rect.max.y - s.w, rect.max.y};
    glm::vec2 duv = region.uvBottomRight - region.uvTopLeft;
    glm::vec2 px = glm::max(regionPixels, glm::vec2(1.0f));
    // Uses the border in texels, not the shrunken screen size, so a squeezed border still shows
    // all its texels. A border of 8 in a region of 64 takes an eighth of its width.
    const float us[4] = {region.uvTopLeft.x, region.uvTopLeft.x + duv.x * border.x / px.x,
                         region.uvBottomRight.x - duv.x * border.z / px.x, region.uvBottomRight.x};
    // v runs down the atlas, so the bottom row of slices uses the region's bottom.
    const float vs[4] = {region.uvBottomRight.y, region.uvBottomRight.y - duv.y * border.y / px.y,
                         region.uvTopLeft.y + duv.y * border.w / px.y, region.uvTopLeft.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // A zero border leaves its row or column empty, so no quad is added for it.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            list.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, color,
                         UITexture::Sprites);
        }
}
