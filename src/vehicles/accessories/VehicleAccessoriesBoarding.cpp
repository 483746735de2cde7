/*
 * Keeps the camera rig and the on-screen buttons active in step with the light control, whose
 * enabled flag is the one state that says the vehicle is driven. The hub handlers set that flag
 * while followHub is on and then call Follow. The update calls Follow too, so a change made
 * elsewhere is picked up on the next update.
 */
#include "vehicles/accessories/VehicleAccessoriesBoarding.h"

#include "core/FPS_Constaints.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

void VehicleAccessoriesBoarding::OnCreate()
{
    // Subscribed whatever `followHub` says: a builder sets it after creation.
    FPS_Constaints::enableVehicle.Subscribe(this, &VehicleAccessoriesBoarding::OnEnableVehicle);
    FPS_Constaints::playerStateEnable.Subscribe(this, &VehicleAccessoriesBoarding::OnPlayerState);
    subscribed = true;
}

void VehicleAccessoriesBoarding::OnDestroy()
{
    // Nothing to undo if OnCreate has not run or the handlers are already removed.
    if (!subscribed) return;
    FPS_Constaints::enableVehicle.Unsubscribe(this, &VehicleAccessoriesBoarding::OnEnableVehicle);
    FPS_Constaints::playerStateEnable.Unsubscribe(this, &VehicleAccessoriesBoarding::OnPlayerState);
    subscribed = false;
}

bool VehicleAccessoriesBoarding::driven() const { return lightController && lightController->enabled(); }

void VehicleAccessoriesBoarding::Follow()
{
    if (SceneObject* rig = cameraRig.Get(); rig && rig->activeSelf() != driven()) rig->SetActive(driven());
    if (SceneObject* b = buttons.Get(); b && b->activeSelf() != driven()) b->SetActive(driven());
}

void VehicleAccessoriesBoarding::OnEnableVehicle(VehicelType type)
{
    // Another vehicle's boarding changes nothing here; switching off is left to OnPlayerState.
    if (!followHub || type != vehicle) return;
    if (KTVehicleLightControl* l = lightController.Get()) l->SetEnabled(true);
    Follow();
}

void VehicleAccessoriesBoarding::OnPlayerState()
{
    if (!followHub) return;
    if (KTVehicleLightControl* l = lightController.Get()) l->SetEnabled(false);
    Follow();
}

void VehicleAccessoriesBoarding::OnUpdate() { Follow(); }
