#pragma once
#include "interaction/VehicleInteractionBehavior.h"

/// Getting on the town's motorcycle: empty hands are enough, it carries no parcels.
class MotorCycleInteractionBehavior : public VehicleInteractionBehavior
{
protected:
    VehicelType Type() const override { return VehicelType::MotorCycle; }
    void RefuseEmpty() override {}
    bool CarriesCargo() const override { return false; }
};
