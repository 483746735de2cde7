#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// The scene's directional light: it shines along its object's forward
/// direction. The renderer uses the first enabled one; without one, a soft
/// light from above is used.
class Light : public Component
{
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 0.9f;
    /// Light reaching every surface regardless of direction (sky above, ground below).
    glm::vec3 ambientSky{0.38f, 0.4f, 0.46f};
    glm::vec3 ambientGround{0.22f, 0.2f, 0.18f};
    /// Cast shadows from one shadow map covering the view up to `shadowDistance` metres away.
    bool shadows = true;
    float shadowDistance = 20.0f;

    /// World direction the light travels (unit).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};
