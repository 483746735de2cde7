#pragma once
#include <string>
#include <vector>

#include "core/BoxData.h"
#include "core/CrateData.h"
#include "core/PlayerData.h"
#include "core/SessionStats.h"
#include "core/ShelvingSystemData.h"

class DataManager;

/// The authored initial records of a new game: one file per save record in
/// the initial-records folder (assets/initial), named like the save files and
/// laid out the same way. Fields an authored file leaves out take the new
/// record's defaults; an unknown field, a wrong type or a value outside its
/// range is an error naming the file and the field.
struct InitialRecords
{
    PlayerData playerData;
    SessionStats sessionStatsData;
    BoxData boxData;
    ShelvingSystemData shelvingSystemData;
    CrateData crateData;

    /// The folder shipped with the game (the source tree's assets/initial).
    static std::string DefaultFolder();
    /// Reads the five files of `folder`. A file that is missing or faulty
    /// leaves its record at the defaults and appends one error per file.
    static InitialRecords Load(const std::string& folder, std::vector<std::string>& errors);
    /// Gives the data manager these records as its values before loading.
    void ApplyTo(DataManager& data) const;
};
