/*
 * Completes a delivery when the vehicle action is triggered: it checks the tutorial step and the
 * address, lowers the vehicle's parcel count and raises removeDestination, which
 * DestinationManager answers with the payment.
 */
#include "delivery/DeliveryCollider.h"

#include "core/FPS_Constaints.h"
#include "delivery/DestinationClass.h"
#include "delivery/IUpdateItemCount.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"

void DeliveryCollider::TriggerEvent(Collider& vehicle)
{
    if (TutorialManager::IsRunning())
    {
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder)) return;
        if (TutorialManager* t = TutorialManager::instance.Get())
            if (TutorialMessage* m = t->tutorialMessage.Get()) m->PopulateText("Get Back To the Shop");
    }
    // One delivery per address and run: once paid, the point has nothing left to deliver.
    if (!destinationClass || !destinationClass->isDestinationSet)
    {
        Log::Info("Nothing to deliver here");
        HideButton();
        return;
    }
    // The member is cleared before onEvent runs, so a repeated trigger finds no address. The local
    // pointer keeps it for removeDestination, whose handler pays only while isDestinationSet is
    // still true.
    DestinationClass* address = destinationClass;
    destinationClass = nullptr;
    onEvent.Invoke();
    if (auto* count = VehicleRootOf(vehicle).GetComponent<IUpdateItemCount>()) count->UpdateItemCount();
    FPS_Constaints::playSound.Raise(SoundEffects::CashSound);
    HideButton();
    FPS_Constaints::removeDestination.Raise(*address);
}
