#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// Kind of a vehicle model, as its catalogue record names it.
enum class VehicleType : int32_t
{
    MotorCycle = 0,
    DeliveryVan = 1,
};

template <>
struct EnumNames<VehicleType>
{
    static constexpr std::array<std::string_view, 2> names{"MotorCycle", "DeliveryVan"};
};

/// The catalogue record of one vehicle model (authored in assets/vehicles.json).
struct VehicleObject
{
    float vehiclePrice = 0;        ///< dollars
    std::string vehicleName;       ///< shown when its storage is looked at
    std::string vehicleIcon;       ///< sprite name shown with the name
    VehicleType vehicleType = VehicleType::DeliveryVan;
    float topSpeed = 0, turnAngle = 0, acceleration = 0, deceleration = 0;  ///< the motorcycle's figures
    int32_t totalDeliveryCarry = 1;  ///< parcels carried at most
};
