#pragma once
#include <functional>

#include "delivery/VehicleActionPoint.h"
#include "platform/scene/EventList.h"

class DestinationClass;

/// A drop-off point in front of an address: while the delivery vehicle
/// stands in it at rest the vehicle action button offers the delivery;
/// pressing it pays through the destination manager. The point serves its
/// address once per run: a second press after the payment does nothing.
class DeliveryCollider : public VehicleActionPoint
{
public:
    EventList<> onEvent;                           ///< scene-wired, invoked on delivery
    DestinationClass* destinationClass = nullptr;  ///< the address served (set when it becomes open)

    DeliveryCollider() { buttonMessage = "Deliver"; }
    /// The vehicle action: delivers the parcel of `vehicle` (the collider in the point).
    void TriggerEvent(Collider& vehicle) override;
};
