#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The delivery vehicles; also the vehicle's position in the vehicle manager's list.
enum class VehicelType : int32_t
{
    DeliveryBike = 0,
    DeliveryVan = 1,
};

template <>
struct EnumNames<VehicelType>
{
    static constexpr std::array<std::string_view, 2> names{"DeliveryBike", "DeliveryVan"};
};
