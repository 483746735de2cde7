#pragma once
#include <array>

#include <glm/glm.hpp>

/// The six planes of a view volume taken from a world → clip matrix (a
/// camera's projection × view, or a light's box). Used to skip what a view
/// cannot show. A point is inside when it is on the positive side of all six.
class Frustum
{
public:
    Frustum() = default;
    /// The volume −w ≤ x, y, z ≤ w of `viewProj`'s clip space.
    explicit Frustum(const glm::mat4& viewProj);

    /// False only when the sphere (world centre, radius in metres) lies wholly outside.
    bool IntersectsSphere(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes{};  // xyz: normal (unit), w: offset
};
