/*
 * Reduces each shape to a distance from a point, a line or an inner core, then takes off a radius
 * or half width; polygons combine the nearest edge distance with an inside test for the sign.
 */
#include "platform/render/ui/SignedDistance.h"

#include <algorithm>
#include <cmath>

float SignedDistance::Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float SignedDistance::Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius)
{
    radius = std::min({radius, half.x, half.y});
    glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
    // At most one of the first two terms is non-zero: the length outside the inner core, the
    // negative maximum inside it.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SignedDistance::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth)
{
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // When both ends coincide, h stays 0 and the capsule becomes a disc about a.
    float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - halfWidth;
}

float SignedDistance::Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth)
{
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

float SignedDistance::Polygon(glm::vec2 p, std::span<const glm::vec2> points)
{
    const auto& v = points;
    size_t n = v.size();
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i)
    {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        glm::vec2 b = w - e * t;
        d = std::min(d, glm::dot(b, b));
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y))
        {
            // The ends lie on different sides of p.y, so the divisor cannot be zero.
            float x = v[i].x + (p.y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y);
            if (p.x < x) inside = !inside;
        }
    }
    float dist = std::sqrt(d);
    return inside ? -dist : dist;
}
