#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// Where a product may stand: ordinary racks or refrigerated units. The
/// member's name is what the catalogue shows as the product's placement.
enum class Placement : int32_t
{
    Shelf = 0,
    Fridge = 1,
};

template <>
struct EnumNames<Placement>
{
    static constexpr std::array<std::string_view, 2> names{"Shelf", "Fridge"};
};
