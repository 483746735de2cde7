#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The vehicles the player boards; also the vehicle's position in the vehicle manager's list.
enum class VehicelType : int32_t
{
    DeliveryBike = 0,
    DeliveryVan = 1,
    MotorCycle = 2,  ///< the town's motorcycle, ridden for its own sake
};

template <>
struct EnumNames<VehicelType>
{
    static constexpr std::array<std::string_view, 3> names{"DeliveryBike", "DeliveryVan", "MotorCycle"};
};
