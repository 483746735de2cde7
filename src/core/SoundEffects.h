/*
 * Numbers the one-shot effects and gives each its text name, matched purely by position.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The one-shot sound effects; the number indexes the effects manager's clip list.
enum class SoundEffects : int32_t
{
    // Inserting a value mid-list renumbers those after it, so the clip list and `names` must shift
    // with it.
    NewOrder = 0,
    CashSound = 1,
    BoxSound = 2,
    BoxOpenSound = 3,
    BoxCloseSound = 4,
    CrateOpenSound = 5,
    PutCartonSound = 6,
    DisposeBoxSound = 7,
    ShopOpenSound = 8,
    ShopCloseSound = 9,
    DayEndSound = 10,
};

template <>
struct EnumNames<SoundEffects>
{
    static constexpr std::array<std::string_view, 11> names{
        "NewOrder",      "CashSound",      "BoxSound",        "BoxOpenSound",  "BoxCloseSound", "CrateOpenSound",
        "PutCartonSound", "DisposeBoxSound", "ShopOpenSound", "ShopCloseSound", "DayEndSound"};
};
