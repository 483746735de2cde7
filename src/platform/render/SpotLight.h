#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// A lamp that shines a cone from its object's position along its forward
/// direction (head lamps, torches, street lamps with a shade). Its light fades
/// with distance to nothing at `range` and across the cone's edge between
/// `innerAngle` and `outerAngle`. It adds to whatever else lights a surface and
/// casts no shadow. The renderer uses the `kMaxSpots` enabled ones nearest the
/// camera (within their range of it first).
class SpotLight : public Component
{
public:
    static constexpr int kMaxSpots = 8;
    glm::vec3 color{1.0f, 0.95f, 0.82f};
    float intensity = 1.5f;
    float range = 20.0f;       ///< metres
    float innerAngle = 20.0f;  ///< half-angle of the full-strength core, degrees
    float outerAngle = 32.0f;  ///< half-angle where the light ends, degrees

    /// World direction the light shines (unit).
    glm::vec3 Direction() const;
    /// The share of the light that reaches world point `p` before the surface's
    /// own facing: 1 on the axis near the lamp, 0 outside the cone or range.
    float Reach(const glm::vec3& p) const;

    void OnEnable() override;
    void OnDisable() override;
};
