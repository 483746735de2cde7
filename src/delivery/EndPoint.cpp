/*
 * Ends a delivery run at the shop: clears the pending return, lets the vehicle exit, then switches
 * the point off and takes the button back.
 */
#include "delivery/EndPoint.h"

#include "core/FPS_Constaints.h"
#include "delivery/DestinationManager.h"
#include "delivery/IVehicle.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"

void EndPoint::TriggerEvent(Collider& vehicle)
{
    if (TutorialManager::IsRunning())
    {
        // At another tutorial step nothing changes, and the point stays on.
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder)) return;
        FPS_Constaints::generateTutorialStep.Raise();
    }
    if (DestinationManager* d = DestinationManager::instance.Get()) d->isFinalDestination = false;
    if (auto* v = VehicleRootOf(vehicle).GetComponent<IVehicle>()) v->ExitVehicle();
    gameObject().SetActive(false);
    HideButton();
}
