#pragma once
#include <glm/glm.hpp>

/// An axis-aligned rectangle in screen pixels (y up from the bottom-left).
struct UIBox
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    /// Width and height in pixels.
    glm::vec2 Size() const { return max - min; }
    /// The centre point in pixels.
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    /// True when the point lies inside; the lower and left edges are inside, the upper and right ones are not.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};
