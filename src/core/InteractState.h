#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// What the player has in hand: the states of the interaction state machine.
enum class InteractState : int32_t
{
    UnEquipped = 0,     ///< empty-handed
    PickedUp = 1,       ///< carrying a carton or a crate
    ParcelProduct = 2,  ///< carrying a parcel box
    FurnitureMove = 3,  ///< placing a shelving unit
};

template <>
struct EnumNames<InteractState>
{
    static constexpr std::array<std::string_view, 4> names{"UnEquipped", "PickedUp", "ParcelProduct", "FurnitureMove"};
};
