#pragma once
#include "core/FPS_Constaints.h"
#include "interaction/VehicleInteractionBehavior.h"

/// Getting into the van; an empty van says "Vehicle is Empty".
class VanInteractionBehavior : public VehicleInteractionBehavior
{
protected:
    VehicelType Type() const override { return VehicelType::DeliveryVan; }
    void RefuseEmpty() override { FPS_Constaints::newAlert.Raise("Vehicle is Empty"); }
};
