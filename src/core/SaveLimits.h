#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/BoxData.h"
#include "core/CrateData.h"
#include "core/DayHistory.h"
#include "core/FieldLimits.h"
#include "core/PlayerData.h"
#include "core/SessionStats.h"
#include "core/ShelvingSystemData.h"

/// Bounds on what a restore builds, authored in "assets/save_limits.json":
/// how many records of each kind a shop can hold, and the box of the town
/// that restored objects must stand in.
struct SaveLimits
{
    int maxCartons = 500;
    int maxProductsPerCarton = 200;  ///< before the product's own carton quantity is known
    int maxUnits = 100;
    int maxLevelsPerUnit = 16;
    int maxSlotsPerLevel = 400;
    int maxCrates = 100;
    glm::vec3 townMin{-59.0f, -1.0f, -53.0f};  ///< world metres
    glm::vec3 townMax{59.0f, 30.0f, 34.0f};
    float floorHeight = 0.15f;  ///< where an object moved back into the town is put, world metres
    float freeSpacing = 0.5f;   ///< distance kept from other moved objects, metres

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("maxCartons", maxCartons, Limits::Count);
        v.Field("maxProductsPerCarton", maxProductsPerCarton, Limits::Count);
        v.Field("maxUnits", maxUnits, Limits::Count);
        v.Field("maxLevelsPerUnit", maxLevelsPerUnit, Limits::Count);
        v.Field("maxSlotsPerLevel", maxSlotsPerLevel, Limits::Count);
        v.Field("maxCrates", maxCrates, Limits::Count);
        v.Field("townMin", townMin);
        v.Field("townMax", townMax);
        v.Field("floorHeight", floorHeight, Limits::Coordinate);
        v.Field("freeSpacing", freeSpacing, FieldLimits{0, 10});
    }

    /// The authored limits from "save_limits.json" in the folder; the defaults
    /// above, with an error in `errors`, when the file is missing or wrong.
    static SaveLimits Load(const std::string& folder, std::vector<std::string>& errors);
    /// The authored assets folder.
    static std::string DefaultFolder();

    /// Cuts a record down to what a shop can hold; one line per cut, empty when nothing was cut.
    std::vector<std::string> Apply(PlayerData&) const { return {}; }
    std::vector<std::string> Apply(SessionStats&) const { return {}; }
    std::vector<std::string> Apply(BoxData& record) const;
    std::vector<std::string> Apply(ShelvingSystemData& record) const;
    std::vector<std::string> Apply(CrateData& record) const;
    std::vector<std::string> Apply(DayHistory& record) const;

    /// The longest list any record may have (longer lists are not even read past it).
    size_t LongestList() const;
    /// True when a world position lies inside the town's box.
    bool InTown(const glm::vec3& p) const;
    /// The nearest point on the floor inside the town, `spacing` away from every point of `taken`.
    glm::vec3 NearestFreeFloor(const glm::vec3& p, const std::vector<glm::vec3>& taken) const;
};
