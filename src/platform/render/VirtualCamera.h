#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// A pose and lens the output camera can take.
struct CameraState
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  ///< vertical, degrees
};

/// A candidate view. Of the enabled ones on active objects, the one with the
/// highest priority is live (on a tie, the one enabled most recently); the
/// output camera blends to a newly live one (see CameraBrain).
///
/// Without targets it sits at its own transform. With a follow target it sits
/// at the target's position plus `followOffset` turned by the target's
/// rotation; with a look-at target it turns to face that target.
class VirtualCamera : public Component
{
public:
    int priority = 10;
    float fieldOfView = 60.0f;      ///< the lens, vertical degrees
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    glm::vec3 followOffset{0.0f, 2.0f, -5.0f};  ///< metres in the follow target's frame

    /// Sets the follow / look-at target from a transform (nullptr clears it).
    void SetFollow(Transform* t) { follow = t ? Ref<SceneObject>(&t->gameObject()) : Ref<SceneObject>(); }
    void SetLookAt(Transform* t) { lookAt = t ? Ref<SceneObject>(&t->gameObject()) : Ref<SceneObject>(); }

    /// The pose and lens this camera asks for now.
    CameraState State() const;
    /// Order in which the virtual cameras were last enabled (larger is later).
    uint64_t activationOrder() const { return activation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t activation = 0;
};
