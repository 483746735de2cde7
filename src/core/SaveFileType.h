#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/EnumNames.h"

/// The save files; the number indexes DataSystem's file-name table.
enum class SaveFileType : int32_t
{
    PlayerData = 0,
    SessionStats = 1,
    ShelvingSystem = 2,
    CrateData = 3,
    BoxData = 4,
    DayHistory = 5,  ///< the day history of the end-of-day chart, beside the five files of the game's records
};

template <>
struct EnumNames<SaveFileType>
{
    static constexpr std::array<std::string_view, 6> names{"PlayerData", "SessionStats", "ShelvingSystem", "CrateData",
                                                           "BoxData",    "DayHistory"};
};
