#pragma once
#include "delivery/VehicleActionPoint.h"

/// The shop's end point, on after the last delivery of a run: stopping the
/// delivery vehicle in it offers the vehicle action button, which ends the
/// run (the vehicle parks and the player walks again).
class EndPoint : public VehicleActionPoint
{
public:
    EndPoint() { buttonMessage = "Park"; }
    /// The vehicle action: ends the run of the vehicle owning `vehicle`.
    void TriggerEvent(Collider& vehicle) override;
};
