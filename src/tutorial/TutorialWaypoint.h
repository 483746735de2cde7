#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

class Camera;
class Transform;

/// The tutorial's on-screen arrow: points at a place in the world (a target
/// transform plus an offset). Its arrow object is shown while it points and
/// hidden when it is taken down. Every frame, a place in view gets the arrow
/// on it, pointing down at it; a place off the screen puts the arrow at the
/// screen's edge on the line from the screen's centre towards the place,
/// pointing that way; a place behind the camera puts a turn-around arrow at
/// the side edge of the way to turn (opposite the side the place projects
/// to). While one of the `menus` is open the arrow is not drawn.
class TutorialWaypoint : public Component
{
public:
    bool isStart = false;                   ///< the arrow is live and follows its target
    Ref<SceneObject> target;                ///< the object whose transform is pointed at
    glm::vec3 waypointOffset{0.0f};         ///< added to the target's world position (metres)
    Ref<SceneObject> arrowObjectTransform;  ///< the arrow on the screen; shown and hidden
    Ref<Image> wayPointImage;               ///< the arrow's image
    Ref<Camera> cam;                        ///< the camera the place is seen through (none: the main camera)
    std::vector<Ref<SceneObject>> menus;    ///< screens over the view; the arrow hides while one is open

    /// How the arrow shows its place this frame.
    enum class Cue
    {
        OnTarget,   ///< the place is on the screen: the arrow points down at it
        Edge,       ///< off the screen: at the edge, pointing towards it
        TurnAround, ///< behind the camera: a turn arrow at the side to turn to
    };
    /// The cue of the last placement, and the sprite it showed.
    Cue cue() const { return lastCue; }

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

private:
    Cue lastCue = Cue::OnTarget;
};
