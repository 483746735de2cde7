#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// Which movable wall a store-expansion tier moves: the first one along its
/// local x, or the second along its local z.
enum class WallAxisChange : int32_t
{
    ChangeX = 0,
    ChangeZ = 1,
};

template <>
struct EnumNames<WallAxisChange>
{
    static constexpr std::array<std::string_view, 2> names{"ChangeX", "ChangeZ"};
};
