#include "core/DataSystem.h"

#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

const std::string& DataSystem::SAVE_PATH()
{
    static std::string folder;
    static std::string path;
    const std::string current = Storage::DataFolder();
    if (path.empty() || folder != current)
    {
        folder = current;
        path = current + "/Saves/";
    }
    return path;
}

std::string DataSystem::FullPath(SaveFileType fileType)
{
    return SAVE_PATH() + std::string(_dataPaths.at(static_cast<size_t>(fileType)));
}

void DataSystem::Init()
{
    if (Storage::FolderExists(SAVE_PATH())) return;
    if (auto made = Storage::CreateFolder(SAVE_PATH()); !made) Log::Error("Save folder not created: " + made.error);
}

bool DataSystem::Save(SaveFileType fileType, const std::string& saveString)
{
    StorageResult r = Storage::WriteText(FullPath(fileType), saveString);
    if (!r) Log::Error("Save file not written: " + r.error);
    return r.ok;
}

std::optional<std::string> DataSystem::Load(SaveFileType type)
{
    const std::string path = FullPath(type);
    if (!Storage::FileExists(path)) return std::nullopt;
    Log::Info("Loading save file");
    auto text = Storage::ReadText(path);
    if (!text) Log::Error("Save file '" + path + "' could not be read");
    return text;
}

std::optional<std::string> DataSystem::MoveAside(SaveFileType type)
{
    std::string error;
    auto aside = Storage::MoveAside(FullPath(type), &error);
    if (!aside) Log::Error("Damaged save file not moved aside: " + error);
    return aside;
}
