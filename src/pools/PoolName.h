#pragma once
#include <array>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The object pools; the text of a member's name is the pool's key.
enum class PoolName
{
    Npc = 0,
};

template <>
struct EnumNames<PoolName>
{
    static constexpr std::array<std::string_view, 1> names{"Npc"};
};
