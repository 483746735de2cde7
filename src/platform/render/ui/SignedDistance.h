#pragma once
#include <span>

#include <glm/glm.hpp>

/// Signed distances to simple 2-D shapes (negative inside), used to draw the
/// generated sprites with antialiased edges. Points and sizes share one unit.
class SignedDistance
{
public:
    /// Disc of radius `r` about `c`.
    static float Circle(glm::vec2 p, glm::vec2 c, float r);
    /// Box of half extents `half` about `c` with corners rounded by `radius`.
    static float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f);
    /// Capsule: the segment a-b thickened by `halfWidth`.
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
    /// Circle outline of radius `r` and line width 2·`halfWidth`.
    static float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth);
    /// Simple polygon (either winding).
    static float Polygon(glm::vec2 p, std::span<const glm::vec2> points);

    /// Inside either shape.
    static float Union(float a, float b) { return a < b ? a : b; }
    /// Inside `a` but not inside `cut`.
    static float Subtract(float a, float cut) { return a > -cut ? a : -cut; }
    /// Inside both shapes.
    static float Intersect(float a, float b) { return a > b ? a : b; }
};
