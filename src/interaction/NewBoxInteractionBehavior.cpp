/*
 * Checks a use of the box in order: tutorial step, active order, then whether this is the
 * spawner's current box. The first failed check raises its alert and ends the use. A use that
 * passes is carried on by events alone, which take the box up, address it and request the next
 * one.
 */
#include "interaction/NewBoxInteractionBehavior.h"

#include "core/FPS_Constaints.h"
#include "orders/NewBoxSpawner.h"
#include "orders/OrderManager.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"

void NewBoxInteractionBehavior::InteractionEvent()
{
    if (TutorialManager::IsRunning())
    {
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder))
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        TutorialManager* t = TutorialManager::instance.Get();
        if (TutorialWaypoint* w = t->tutorialWaypoint.Get())
        {
            w->DeactivateWaypoint();
            if (SceneObject* shelf = t->shelf.Get()) w->SetWaypoint(shelf->transform, {0, 2, 0});
        }
        if (TutorialMessage* m = t->tutorialMessage.Get()) m->PopulateText("Place items in the Box");
    }
    OrderManager* orders = OrderManager::instance.Get();
    if (!orders || !orders->currentActiveOrder || !orders->currentActiveOrder->isActive)
    {
        FPS_Constaints::newAlert.Raise("No Active Order");
        return;
    }
    NewBoxSpawner* spawner = NewBoxSpawner::instance.Get();
    // With no box in play yet, this one claims the place and so passes the check below.
    if (spawner && !spawner->currentSpawned) spawner->currentSpawned = Ref<SceneObject>(&gameObject());
    if (!spawner || spawner->currentSpawned.Get() != &gameObject())
    {
        FPS_Constaints::newAlert.Raise("Not the same Box");
        return;
    }
    OnDeselect();
    // The pick-up goes first because NewOrderBox subscribes to addDestinationToBox in its
    // OnPickUp; an address raised earlier would not reach this box.
    FPS_Constaints::pickupObject.Raise(InteractState::ParcelProduct);
    if (DestinationClass* address = orders->currentActiveOrder->destination.get())
        FPS_Constaints::addDestinationToBox.Raise(*address);
    FPS_Constaints::spawnNewBox.Raise();
}
