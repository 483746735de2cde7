/*
 * Counts the parcels aboard and carries out the steps around a run. BeginRun and Park switch the
 * tag, physics and driven flag, while HandBack resets the markers and returns control to the
 * player. OnCreate must come first, as it fetches the Rigidbody they pass on.
 */
#include "delivery/CargoVehicle.h"

#include "core/FPS_Constaints.h"
#include "delivery/DestinationManager.h"
#include "delivery/VehicleHandOver.h"
#include "platform/physics/Rigidbody.h"
#include "delivery/WaypointManager.h"
#include "platform/scene/SceneObject.h"

void CargoVehicle::OnCreate() { rb = GetComponent<Rigidbody>(); }

void CargoVehicle::CheckCount()
{
    itemCount += 1;
    if (itemCount > vehicleObject.totalDeliveryCarry)
    {
        // With a capacity of 4, a fifth parcel makes 5, which is set back to 4 and raises the
        // alert.
        itemCount = vehicleObject.totalDeliveryCarry;
        FPS_Constaints::newAlert.Raise("You exceeded Vehicle Capacity");
    }
}

void CargoVehicle::UpdateItemCount()
{
    if (itemCount > 0) itemCount -= 1;
}

void CargoVehicle::BeginRun()
{
    gameObject().tag = "Vehicle";
    VehicleHandOver::TakeOver(rb, vehicleCamera.Get(), lookAtTarget ? lookAtTarget->transform : transform(), cameraOffset);
    driven = true;
    if (SceneObject* start = waypointStart.Get()) FPS_Constaints::startSpawningWaypoints.Raise(start->transform);
    if (entered) entered();
}

void CargoVehicle::Park()
{
    gameObject().tag = "Untagged";
    VehicleHandOver::Settle(rb);
    // Without a parking spot the vehicle stays where it is, but the run still ends.
    if (SceneObject* spot = defaultPosition.Get())
        transform().SetPositionAndRotation(spot->transform.position(), spot->transform.rotation());
    driven = false;
}

void CargoVehicle::HandBack()
{
    if (DestinationManager* d = DestinationManager::instance.Get())
        if (WaypointManager* w = d->waypointManager.Get()) w->ResetWaypoints();
    if (exited) exited();
    FPS_Constaints::playerStateEnable.Raise();
}
