#include "delivery/DeliveryCollider.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "delivery/DestinationClass.h"
#include "delivery/IUpdateItemCount.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "vehicles/IGetCurrentSpeed.h"

namespace
{
void HideButton() { FPS_Constaints::button.Raise(UIButtons::VehicleAction, false, nullptr); }
}

SceneObject* DeliveryCollider::DrivenVehicleOf(Collider& c)
{
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    SceneObject* root = rb ? &rb->gameObject() : &c.gameObject();
    return root->CompareTag("Vehicle") ? root : nullptr;
}

void DeliveryCollider::OnTriggerStay(Collider& other)
{
    SceneObject* vehicle = DrivenVehicleOf(other);
    if (!vehicle) return;
    isCarInCollider = true;
    auto* speed = vehicle->GetComponent<IGetCurrentSpeed>();
    if (!speed || speed->GetSpeedKmph() > kRestSpeed)
    {
        if (offering) HideButton();
        offering = false;
        return;
    }
    if (offering) return;
    offering = true;
    if (UIManager* ui = UIManager::instance.Get())
        if (Text* t = ui->vehicleActionText.Get()) t->text = buttonMessage;
    Ref<DeliveryCollider> self(this);
    Ref<Collider> from(&other);
    FPS_Constaints::button.Raise(UIButtons::VehicleAction, true, [self, from] {
        if (self && from) self->TriggerEvent(*from);
    });
}

void DeliveryCollider::OnTriggerExit(Collider& other)
{
    if (!DrivenVehicleOf(other) && !other.GetComponentInParent<IGetCurrentSpeed>()) return;
    isCarInCollider = false;
    if (offering) HideButton();
    offering = false;
}

void DeliveryCollider::OnDisable()
{
    if (offering) HideButton();
    offering = false;
    isCarInCollider = false;
}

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
        offering = false;
        return;
    }
    DestinationClass* address = destinationClass;
    destinationClass = nullptr;
    onEvent.Invoke();
    Rigidbody* rb = vehicle.GetComponentInParent<Rigidbody>();
    SceneObject* root = rb ? &rb->gameObject() : &vehicle.gameObject();
    if (auto* count = root->GetComponent<IUpdateItemCount>()) count->UpdateItemCount();
    FPS_Constaints::playSound.Raise(SoundEffects::CashSound);
    HideButton();
    offering = false;
    FPS_Constaints::removeDestination.Raise(*address);
}
