#pragma once
#include <string>

/// What a vehicle's storage shows about its vehicle.
class IGetVehicle
{
public:
    virtual ~IGetVehicle() = default;
    /// The catalogue record's name.
    virtual std::string GetVehicleName() = 0;
    /// The catalogue record's icon (sprite name).
    virtual std::string GetVehicleIcon() = 0;
};
