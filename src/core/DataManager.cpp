#include "core/DataManager.h"

#include <filesystem>

#include "platform/storage/Storage.h"

void DataManager::OnCreate()
{
    SingletonManager<DataManager>::OnCreate();
    CheckDirectory();
    LoadData();
}

void DataManager::LoadData()
{
    playerData = LoadClass(SaveFileType::PlayerData, playerData);
    sessionStatsData = LoadClass(SaveFileType::SessionStats, sessionStatsData);
    boxData = LoadClass(SaveFileType::BoxData, boxData);
    shelvingSystemData = LoadClass(SaveFileType::ShelvingSystem, shelvingSystemData);
    crateData = LoadClass(SaveFileType::CrateData, crateData);
}

void DataManager::CheckDirectory() { DataSystem::Init(); }

std::string DataManager::FileName(SaveFileType type)
{
    return std::string(DataSystem::_dataPaths.at(static_cast<size_t>(type)));
}

bool DataManager::SetAside(SaveFileType type, const std::string& error)
{
    auto aside = DataSystem::MoveAside(type);
    if (!aside)
    {
        Log::Error("Save file \"" + FileName(type) + "\" is damaged (" + error +
                   ") and could not be moved aside; it is left as it is and the initial record is used");
        return false;
    }
    Log::Error("Save file \"" + FileName(type) + "\" is damaged (" + error + "); kept as \"" +
               std::filesystem::path(*aside).filename().string() + "\"; starting from the initial record");
    return true;
}
