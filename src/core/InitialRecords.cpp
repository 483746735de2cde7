/*
 * Reads the five starting records from a folder and hands them to the data manager. Load fills one
 * record per file and carries on after a failure, so the caller learns of all faulty files at once
 * from the error list. ApplyTo then copies the result over the manager's records, replacing what
 * they held.
 */
#include "core/InitialRecords.h"

#include "core/Assets.h"
#include "core/DataManager.h"
#include "core/DataSystem.h"
#include "core/RecordJson.h"
#include "platform/storage/Storage.h"

namespace
{
template <class R>
void ReadInitial(const std::string& folder, SaveFileType type, R& out, std::vector<std::string>& errors)
{
    // The enum value is the index into the path table, so the two must keep the same order.
    const std::string path = folder + "/" + std::string(DataSystem::_dataPaths.at(static_cast<size_t>(type)));
    auto text = Storage::ReadText(path);
    if (!text)
    {
        errors.push_back(path + ": the initial record file is missing or unreadable");
        return;
    }
    std::string error;
    // Read into a separate record, so a file that fails halfway leaves the caller's defaults
    // untouched.
    R record;
    if (!RecordJson::Read(*text, record, error, true))
    {
        errors.push_back(path + ": " + error);
        return;
    }
    out = std::move(record);
}
}

std::string InitialRecords::DefaultFolder() { return Assets::Path("initial"); }

InitialRecords InitialRecords::Load(const std::string& folder, std::vector<std::string>& errors)
{
    InitialRecords r;
    ReadInitial(folder, SaveFileType::PlayerData, r.playerData, errors);
    ReadInitial(folder, SaveFileType::SessionStats, r.sessionStatsData, errors);
    ReadInitial(folder, SaveFileType::BoxData, r.boxData, errors);
    ReadInitial(folder, SaveFileType::ShelvingSystem, r.shelvingSystemData, errors);
    ReadInitial(folder, SaveFileType::CrateData, r.crateData, errors);
    return r;
}

void InitialRecords::ApplyTo(DataManager& data) const
{
    data.playerData = playerData;
    data.sessionStatsData = sessionStatsData;
    data.boxData = boxData;
    data.shelvingSystemData = shelvingSystemData;
    data.crateData = crateData;
}
