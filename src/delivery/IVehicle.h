#pragma once

/// A delivery vehicle the player gets on and off.
class IVehicle
{
public:
    virtual ~IVehicle() = default;
    /// The player gets on: the vehicle becomes physical and driven.
    virtual void EnterVehicle() = 0;
    /// The run ends: the vehicle parks and the player walks again.
    virtual void ExitVehicle() = 0;
};
