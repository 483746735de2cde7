#pragma once
#include "interaction/VehicleInteractionBehavior.h"
#include "platform/log/Log.h"

/// Getting on the bike; an empty bike refuses with a diagnostic line only.
class BikeInteractionBehavior : public VehicleInteractionBehavior
{
protected:
    VehicelType Type() const override { return VehicelType::DeliveryBike; }
    void RefuseEmpty() override { Log::Info("Vehicle is empty"); }
};
