#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <string>

#include "delivery/ICheckCount.h"
#include "delivery/IGetVehicle.h"
#include "delivery/IRidden.h"
#include "delivery/IUpdateItemCount.h"
#include "delivery/IVehicle.h"
#include "delivery/VehicleObject.h"
#include "interaction/IGetUnlocked.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Rigidbody;
class SceneObject;
class Transform;
class VirtualCamera;

/// What the bike and the van share: the parcel count against the
/// catalogue's capacity, the name and icon, the parking spot, the waypoint
/// start and the driving camera; the hand-over of the player on boarding
/// and parking. Hooks for lights, doors and cameras: `entered` and `exited`
/// are called after the vehicle's own boarding and parking steps.
class CargoVehicle : public Component, public IVehicle, public ICheckCount, public IUpdateItemCount,
                     public IGetUnlocked, public IGetVehicle, public IRidden
{
public:
    bool isUnlocked = false;
    int itemCount = 0;
    VehicleObject vehicleObject;
    Ref<SceneObject> waypointStart;    ///< from where the markers measure
    Ref<SceneObject> defaultPosition;  ///< the parking spot
    Ref<SceneObject> lookAtTarget;     ///< what the driving camera follows
    Ref<VirtualCamera> vehicleCamera;
    glm::vec3 cameraOffset{0.0f, 2.5f, -6.0f};  ///< the driving camera's place behind the look-at target
    std::function<void()> entered;     ///< scene-wired: after boarding (lights, doors, cameras)
    std::function<void()> exited;      ///< scene-wired: after parking

    void OnCreate() override;

    void CheckCount() override;
    int GetCount() override { return itemCount; }
    bool IsFull() override { return itemCount >= vehicleObject.totalDeliveryCarry; }
    void UpdateItemCount() override;
    bool GetUnlocked() override { return isUnlocked; }
    std::string GetVehicleName() override { return vehicleObject.vehicleName; }
    std::string GetVehicleIcon() override { return vehicleObject.vehicleIcon; }
    /// True while the player rides or drives this vehicle.
    bool IsDriven() const override { return driven; }
    Rigidbody* body() const { return rb; }

protected:
    /// Tag, physics, camera and waypoints of boarding (after the vehicle's own checks).
    void BeginRun();
    /// Tag, physics and parking of the end of a run, before the controller goes off.
    void Park();
    /// Markers reset and the player walks again.
    void HandBack();

    Rigidbody* rb = nullptr;
    bool driven = false;
};
