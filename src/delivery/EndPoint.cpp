#include "delivery/EndPoint.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "delivery/DeliveryCollider.h"
#include "delivery/DestinationManager.h"
#include "delivery/IVehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "vehicles/IGetCurrentSpeed.h"

namespace
{
void HideButton() { FPS_Constaints::button.Raise(UIButtons::VehicleAction, false, nullptr); }
}

void EndPoint::OnTriggerStay(Collider& other)
{
    SceneObject* vehicle = DeliveryCollider::DrivenVehicleOf(other);
    if (!vehicle) return;
    isCarInCollider = true;
    auto* speed = vehicle->GetComponent<IGetCurrentSpeed>();
    if (!speed || speed->GetSpeedKmph() > DeliveryCollider::kRestSpeed)
    {
        if (offering) HideButton();
        offering = false;
        return;
    }
    if (offering) return;
    offering = true;
    if (UIManager* ui = UIManager::instance.Get())
        if (Text* t = ui->vehicleActionText.Get()) t->text = buttonMessage;
    Ref<EndPoint> self(this);
    Ref<Collider> from(&other);
    FPS_Constaints::button.Raise(UIButtons::VehicleAction, true, [self, from] {
        if (self && from) self->TriggerEvent(*from);
    });
}

void EndPoint::OnTriggerExit(Collider& other)
{
    if (!DeliveryCollider::DrivenVehicleOf(other) && !other.GetComponentInParent<IGetCurrentSpeed>()) return;
    isCarInCollider = false;
    if (offering) HideButton();
    offering = false;
}

void EndPoint::OnDisable()
{
    if (offering) HideButton();
    offering = false;
    isCarInCollider = false;
}

void EndPoint::TriggerEvent(Collider& vehicle)
{
    if (TutorialManager::IsRunning())
    {
        if (!TutorialManager::IsAt(TutorialStep::FirstOrder)) return;
        FPS_Constaints::generateTutorialStep.Raise();
    }
    if (DestinationManager* d = DestinationManager::instance.Get()) d->isFinalDestination = false;
    Rigidbody* rb = vehicle.GetComponentInParent<Rigidbody>();
    SceneObject* root = rb ? &rb->gameObject() : &vehicle.gameObject();
    if (auto* v = root->GetComponent<IVehicle>()) v->ExitVehicle();
    gameObject().SetActive(false);
    HideButton();
}
