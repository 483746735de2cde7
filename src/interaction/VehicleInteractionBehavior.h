#pragma once
#include <string>

#include "core/VehicelType.h"
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"

/// Boarding a vehicle (the van's, the bike's and the motorcycle's behaviours
/// share it): refused with hands full and, for a delivery vehicle, with
/// nothing on board; otherwise the player switches to driving this vehicle.
class VehicleInteractionBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    void InteractionEvent() override;

protected:
    /// Which vehicle this is.
    virtual VehicelType Type() const = 0;
    /// Refuses boarding an empty vehicle (an alert or a diagnostic line).
    virtual void RefuseEmpty() = 0;
    /// A delivery vehicle is boarded only with a parcel on board; a vehicle that carries none answers false.
    virtual bool CarriesCargo() const { return true; }
};
