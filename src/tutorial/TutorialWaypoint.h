#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

class Camera;
class Transform;

/// The tutorial's on-screen arrow: points at a place in the world (a target
/// transform plus an offset). Its arrow object is shown while it points and
/// hidden when it is taken down. Every frame it sits where the place appears
/// through the camera, kept inside the screen; a place behind the camera puts
/// it at the side edge opposite the side the place projects to.
class TutorialWaypoint : public Component
{
public:
    bool isStart = false;                   ///< the arrow is live and follows its target
    Ref<SceneObject> target;                ///< the object whose transform is pointed at
    glm::vec3 waypointOffset{0.0f};         ///< added to the target's world position (metres)
    Ref<SceneObject> arrowObjectTransform;  ///< the arrow on the screen; shown and hidden
    Ref<Image> wayPointImage;               ///< the arrow's image
    Ref<Camera> cam;                        ///< the camera the place is seen through (none: the main camera)

    /// Points the arrow at `t`'s world position plus `offset` (metres) and shows it.
    void SetWaypoint(Transform& t, glm::vec3 offset);
    /// Forgets the target and hides the arrow.
    void DeactivateWaypoint();
    /// Hides the arrow's object.
    void OnDisable() override;
    /// Places the arrow on the screen while it points (after the cameras have moved).
    void OnLateUpdate() override;

    /// The world point pointed at (target position plus offset), or the offset alone without a target.
    glm::vec3 TargetPoint() const;
};
