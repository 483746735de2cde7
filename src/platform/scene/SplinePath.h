#pragma once
#include <vector>

#include <glm/glm.hpp>

/// A path through authored points: a (centripetal) Catmull-Rom curve that passes
/// through every point, measured by its arc length so that a walker can move along it
/// at a constant speed. Two points make a straight line; the ends are where
/// the first and last points are. Distances in metres.
class SplinePath
{
public:
    SplinePath() = default;
    /// A path through `points` (at least two for a path of any length).
    explicit SplinePath(std::vector<glm::vec3> points, int samplesPerSegment = 12);

    const std::vector<glm::vec3>& points() const { return knots; }
    /// Length along the curve, metres.
    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    /// The point `distance` metres along the curve (clamped to its ends).
    glm::vec3 PositionAt(float distance) const;
    /// The unit direction of travel `distance` metres along the curve
    /// (+z for a path without length).
    glm::vec3 TangentAt(float distance) const;

private:
    /// The sample index whose span holds `distance`, and the fraction into it.
    size_t Locate(float distance, float& fraction) const;

    std::vector<glm::vec3> knots;
    std::vector<glm::vec3> samples;  ///< the curve, sampled densely
    std::vector<float> cumulative;   ///< arc length at each sample
};
