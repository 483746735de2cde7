#pragma once
#include <string>

#include "core/VehicelType.h"
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"

/// Boarding a delivery vehicle (the van's and the bike's behaviours share
/// it): refused with hands full and with nothing on board; otherwise the
/// player switches to driving this vehicle.
class VehicleInteractionBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    void InteractionEvent() override;

protected:
    /// Which vehicle this is.
    virtual VehicelType Type() const = 0;
    /// Refuses boarding an empty vehicle (an alert or a diagnostic line).
    virtual void RefuseEmpty() = 0;
};
