#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// Spins its object about `rotationAxis` (in its own space) at
/// `rotationSpeed` degrees per second of game time.
class KTObjectRotator : public Component
{
public:
    glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};
    float rotationSpeed = 10.0f;  ///< degrees per second

    /// Every frame: the turn of this frame.
    void OnUpdate() override;
};
