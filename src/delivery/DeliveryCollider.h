#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"

class Collider;
class DestinationClass;

/// A drop-off point in front of an address: while the delivery vehicle
/// stands in it at rest (speed value not above 0.1) the vehicle action
/// button offers the delivery; pressing it pays through the destination
/// manager. The point serves its address once per run: a second press
/// after the payment does nothing.
class DeliveryCollider : public Component
{
public:
    bool isCarInCollider = false;
    EventList<> onEvent;                      ///< scene-wired, invoked on delivery
    DestinationClass* destinationClass = nullptr;  ///< the address served (set when it becomes open)
    std::string buttonMessage = "Deliver";

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Hides the button if the vehicle was inside when the point goes off.
    void OnDisable() override;
    /// The vehicle action: delivers the parcel of `vehicle` (the collider in the point).
    void TriggerEvent(Collider& vehicle);
    /// The driven vehicle's root when `c` belongs to it, else nullptr.
    static class SceneObject* DrivenVehicleOf(Collider& c);
    /// The button shows only for a vehicle whose speed value is at most this.
    static constexpr float kRestSpeed = 0.1f;

private:
    bool offering = false;
};
