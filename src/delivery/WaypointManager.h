#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

class Camera;
class DestinationClass;
class Transform;

/// The markers of a delivery run: one per open destination when the
/// player sets off (the destinations' drop-off points switched on), one
/// removed per delivery, one for the way back to the shop after the last.
class WaypointManager : public Component
{
public:
    Ref<SceneObject> waypointStart;   ///< the current vehicle's reference point
    Ref<SceneObject> wayPointParent;  ///< where markers are made
    Template wayPointPrefab;          ///< the marker (its root carries a Waypoint)
    /// The destination manager's open destinations (its list itself, once a run started).
    std::vector<std::shared_ptr<DestinationClass>>* destinations = nullptr;
    std::vector<Ref<SceneObject>> waypoints;  ///< aligned with `destinations`
    Ref<Camera> mainCamera;

    /// Subscribes SpawnWaypoints to startSpawningWaypoints.
    void OnEnable() override;
    void OnDisable() override;
    /// The run starts from `startTransform`: drop-off points on, a marker each.
    void SpawnWaypoints(Transform& startTransform);
    /// The marker of the way back to `carPark`.
    void CarPark(Transform& carPark);
    /// The way-back marker goes (the player got off).
    void ResetWaypoints();
    /// The marker of `address` goes, keeping the lists aligned.
    void RemoveWaypoints(DestinationClass& address);
    /// The way-back marker, or nullptr.
    SceneObject* finalMarker() const { return finalWaypoint.Get(); }

private:
    SceneObject& MakeMarker(Transform& target);
    Ref<SceneObject> finalWaypoint;
};
