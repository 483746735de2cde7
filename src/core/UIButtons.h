/*
 * Numbers the context buttons and pairs each with a text name, which UIManager uses when reporting
 * a missing button.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The context buttons; the number indexes UIManager::buttons.
enum class UIButtons : int32_t
{
    UseButton = 0,
    OpenBox = 1,
    CloseBox = 2,
    clockwiseTurn = 3,
    anitClockwiseTurn = 4,
    placeFurniture = 5,
    VehicleAction = 6,
};

template <>
struct EnumNames<UIButtons>
{
    // Order must follow the enum; too few entries would leave empty names at the end without a
    // compile error.
    static constexpr std::array<std::string_view, 7> names{"UseButton",         "OpenBox",        "CloseBox",
                                                           "clockwiseTurn",     "anitClockwiseTurn",
                                                           "placeFurniture",    "VehicleAction"};
};
