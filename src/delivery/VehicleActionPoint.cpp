/*
 * Turns trigger contacts into an offer of the vehicle action button. OnTriggerStay checks the
 * vehicle's speed on each contact, offering remembers whether this point has the button up, and
 * the button's callback passes the collider on to the derived TriggerEvent.
 */
#include "delivery/VehicleActionPoint.h"

#include "core/FPS_Constaints.h"
#include "core/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "vehicles/IGetCurrentSpeed.h"

SceneObject& VehicleActionPoint::VehicleRootOf(Collider& c)
{
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    return rb ? rb->gameObject() : c.gameObject();
}

SceneObject* VehicleActionPoint::DrivenVehicleOf(Collider& c)
{
    SceneObject& root = VehicleRootOf(c);
    return root.CompareTag("Vehicle") ? &root : nullptr;
}

void VehicleActionPoint::HideButton()
{
    FPS_Constaints::button.Raise(UIButtons::VehicleAction, false, nullptr);
    offering = false;
}

void VehicleActionPoint::OnTriggerStay(Collider& other)
{
    SceneObject* vehicle = DrivenVehicleOf(other);
    if (!vehicle) return;
    isCarInCollider = true;
    auto* speed = vehicle->GetComponent<IGetCurrentSpeed>();
    // A vehicle without a speed component is treated as moving and gets no button.
    if (!speed || !AtRest(speed->GetSpeedKmph()))
    {
        if (offering) HideButton();
        return;
    }
    // Contacts repeat while the vehicle stands here, so a standing offer is not raised again and
    // keeps the collider it began with.
    if (offering) return;
    offering = true;
    if (UIManager* ui = UIManager::instance.Get())
        if (Text* t = ui->vehicleActionText.Get()) t->text = buttonMessage;
    Ref<VehicleActionPoint> self(this);
    Ref<Collider> from(&other);
    FPS_Constaints::button.Raise(UIButtons::VehicleAction, true, [self, from] {
        if (self && from) self->TriggerEvent(*from);
    });
}

void VehicleActionPoint::OnTriggerExit(Collider& other)
{
    // The speed interface is accepted as well, so a vehicle that no longer has the tag still
    // clears the state when it leaves.
    if (!DrivenVehicleOf(other) && !other.GetComponentInParent<IGetCurrentSpeed>()) return;
    isCarInCollider = false;
    if (offering) HideButton();
}

void VehicleActionPoint::OnDisable()
{
    // The button event is shared, so a point that offers nothing must not hide a button raised by
    // another.
    if (offering) HideButton();
    isCarInCollider = false;
}
