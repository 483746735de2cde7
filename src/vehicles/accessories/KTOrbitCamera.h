#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// A camera that circles its target and looks at it: a drag in the middle of
/// the screen (mouse or two fingers) turns it, the mouse wheel or a pinch
/// there zooms it between `minZoom` and `maxZoom`. Angles are smoothed with a
/// critically damped spring; a zoom runs `zoomTime` seconds.
class KTOrbitCamera : public Component
{
public:
    Ref<SceneObject> target;
    float rotationSpeed = 5.0f;        ///< degrees per unit of drag input
    float rotationSmoothTime = 0.1f;   ///< seconds
    float zoomSpeed = 10.0f;           ///< zoom per unit of scroll or pinch
    float minZoom = 5.0f;
    float maxZoom = 15.0f;
    float zoomTime = 0.5f;             ///< seconds of one zoom
    float distance = 0.0f;             ///< metres from the target; 0: measured at start
    float middleAreaPercentage = 0.3f; ///< the central input area's share of the screen's width and height

    /// Measures the distance when none is set.
    void OnStart() override;
    /// Every frame (after the updates): input, smoothing, then the pose.
    void OnLateUpdate() override;

    /// Whether a screen point lies in the central input area of a `screen`-sized view
    /// (left ≤ x < right, bottom ≤ y < top).
    static bool InMiddleArea(glm::vec2 point, glm::vec2 screen, float share);
    /// The camera's place for smoothed angles (degrees) and a distance: the
    /// target's position minus the rotation of those angles applied to (0, 0, distance).
    static glm::vec3 OrbitPosition(const glm::vec3& targetPosition, float yawDegrees, float pitchDegrees, float distance);
    /// Starts a zoom to `targetZoom` (clamped to minZoom..maxZoom), stopping a running one.
    void StartZoom(float targetZoom);

    float wantedYaw() const { return yaw; }
    float wantedPitch() const { return pitch; }
    float smoothedYaw() const { return currentYaw; }
    float smoothedPitch() const { return currentPitch; }

private:
    Routine ZoomToTarget(float targetZoom);
    glm::vec2 ScreenSize() const;

    float yaw = 0.0f;
    float pitch = 45.0f;
    float currentYaw = 0.0f;
    float currentPitch = 45.0f;
    float rotationVelocityX = 0.0f;
    float rotationVelocityY = 0.0f;
    bool hasCurrent = false;
    RoutineHandle zoomRoutine;
};
