#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Camera;
class Image;
class Text;

/// One on-screen marker of a delivery run: every frame it sits over its
/// target as seen through the main camera, kept inside the screen, stuck to
/// the opposite edge when the target is behind the vehicle, with the
/// distance from the vehicle under it ("12.3m"); hidden within 5 m. An
/// edge arrow shows the way when the target is off the screen.
class Waypoint : public Component
{
public:
    bool startWaypoint = false;
    Ref<SceneObject> startPoint;   ///< the vehicle's reference point
    Ref<SceneObject> target;       ///< what it points at
    Ref<Camera> mainCamera;        ///< none: the main camera
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    float imageDistance = 0.0f;
    Ref<Image> waypointImage;      ///< the marker (its object is placed)
    Ref<Text> distanceText;
    Ref<Image> edgeArrow;          ///< shown while the marker is held at the screen's edge, pointing out

    void OnLateUpdate() override;
    /// Places the marker: on its target when in view, else held inside the screen at the edge towards it (behind the
    /// vehicle counts as the opposite edge).
    void ImagePosition();
    /// Measures and shows the distance; hides the marker within 5 m.
    void ImageDistance();
    /// Screen pixels of the marker's centre at the last placement.
    glm::vec2 screenPosition() const { return placed; }
    /// True when the last placement held the marker at an edge of the screen.
    bool atEdge() const { return edge; }

private:
    glm::vec2 placed{0.0f};
    bool edge = false;
};
