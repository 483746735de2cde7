#include "interaction/VehicleInteractionBehavior.h"

#include "core/FPS_Constaints.h"
#include "delivery/ICheckCount.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/scene/Scene.h"

void VehicleInteractionBehavior::InteractionEvent()
{
    // Whatever is in hand would ride along in mid-air: boarding needs empty hands.
    if (auto* hand = scene().FindObjectOfType<InteractionStateMachine>(); hand && hand->isPickedUp)
    {
        FPS_Constaints::newAlert.Raise("Hands Must Be Empty To Drive");
        return;
    }
    // The vehicle answers on its root; the part looked at may be one of its pieces.
    ICheckCount* count = GetComponentInParent<ICheckCount>();
    if (CarriesCargo() && (!count || count->GetCount() <= 0))
    {
        RefuseEmpty();
        return;
    }
    OnDeselect();
    FPS_Constaints::driverStateEnable.Raise(Type());
}
