/*
 * Switches the bike between parked and ridden. Boarding first passes the tutorial check, then
 * turns on the delivering flag, rider, helmet and controller before BeginRun. Leaving turns these
 * off again around Park and ends with HandBack. Each scene reference is tested on its own, so an
 * empty one skips just its own step.
 */
#include "delivery/SetupBike.h"

#include "core/FPS_Constaints.h"
#include "orders/OrderManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"
#include "vehicles/BicycleVehicle.h"

void SetupBike::EnterVehicle()
{
    if (TutorialManager::IsRunning())
    {
        // The refusal returns before anything is switched on, so the alert is its sole effect.
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder))
        {
            FPS_Constaints::newAlert.Raise("Complete Tutorial First");
            return;
        }
        if (TutorialManager* t = TutorialManager::instance.Get())
        {
            if (TutorialWaypoint* w = t->tutorialWaypoint.Get()) w->DeactivateWaypoint();
            if (TutorialMessage* m = t->tutorialMessage.Get()) m->PopulateText("Deliver The Goods");
        }
    }
    if (OrderManager* o = OrderManager::instance.Get()) o->isDelivering = true;
    if (SceneObject* c = bikeCharacter.Get()) c->SetActive(true);
    if (SceneObject* h = bikeHelmet.Get()) h->SetActive(true);
    if (BicycleVehicle* b = bikeController.Get()) b->SetEnabled(true);
    BeginRun();
}

void SetupBike::ExitVehicle()
{
    if (SceneObject* c = bikeCharacter.Get()) c->SetActive(false);
    Park();
    if (BicycleVehicle* b = bikeController.Get()) b->SetEnabled(false);
    if (SceneObject* h = bikeHelmet.Get()) h->SetActive(false);
    if (OrderManager* o = OrderManager::instance.Get()) o->isDelivering = false;
    // Disabling the controller above is a separate step from silencing its engine, so the sound is
    // stopped explicitly.
    if (BicycleVehicle* b = bikeController.Get())
        if (AudioSource* a = b->engineSound.Get()) a->Stop();
    HandBack();
}
