#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// Keeps a part (a mudguard, a brake calliper) with a wheel without turning
/// with it: every frame it stands at the wheel's position plus the wheel's
/// forward direction × its own local z at start.
class KTLockRotation : public Component
{
public:
    Ref<SceneObject> wheel;

    /// Remembers the local position.
    void OnStart() override;
    /// Every frame: the position by the wheel.
    void OnUpdate() override;

private:
    glm::vec3 initialPosition{0.0f};
};
