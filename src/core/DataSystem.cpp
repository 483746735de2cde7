/*
 * Turns a save file type into a name or path and hands the disk work to Storage and the platform's
 * SaveSet. Save is a one-file call of the SaveSet method, so single and grouped writes take the
 * same route. That method returns a failure without logging it; Save adds the log line. Load and
 * MoveAside go through FullPath, which throws for a type outside the name table.
 */
#include "core/DataSystem.h"

#include "platform/log/Log.h"
#include "platform/storage/SaveSet.h"
#include "platform/storage/Storage.h"

const std::string& DataSystem::SAVE_PATH()
{
    static std::string folder;
    static std::string path;
    const std::string current = Storage::DataFolder();
    // The cached path is rebuilt when the data folder differs, so a reference kept by a caller
    // then shows the new path.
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
    StorageResult r = SaveSet({{fileType, saveString}});
    if (!r) Log::Error("Save file not written: " + r.error);
    return r.ok;
}

StorageResult DataSystem::SaveSet(std::vector<std::pair<SaveFileType, std::string>> files)
{
    std::vector<::SaveSet::File> set;
    set.reserve(files.size());
    for (auto& [type, text] : files)
        set.push_back({std::string(_dataPaths.at(static_cast<size_t>(type))), std::move(text)});
    std::string folder = SAVE_PATH();
    // "X/Saves/" becomes "X/Saves", the form handed to the set writer here and to the recovery in
    // Recover.
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return ::SaveSet::Write(folder, set);
}

void DataSystem::Recover()
{
    std::string folder = SAVE_PATH();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    // Without a save folder the data folder is not scanned either.
    if (!Storage::FolderExists(folder)) return;
    ::SaveSet::Recovery saves = ::SaveSet::Recover(folder);
    ::SaveSet::Recovery data = ::SaveSet::Recover(Storage::DataFolder());
    const int removed = saves.removed + data.removed;
    // A failure in the save folder takes precedence, so the counts of finished and removed files
    // then go unreported.
    if (saves.failed)
        Log::Error("Save folder: an interrupted save could not be finished; it is tried again at the next save");
    else if (saves.finished > 0 || removed > 0)
    {
        const std::string files = std::to_string(removed) + " leftover file" + (removed == 1 ? "" : "s");
        if (saves.finished > 0)
            Log::Info("Save folder: finished an interrupted save (" + std::to_string(saves.finished) +
                      " files made current) and removed " + files);
        else
            Log::Info("Save folder: removed " + files + " of an interrupted save");
    }
}

std::optional<std::string> DataSystem::Load(SaveFileType type)
{
    const std::string path = FullPath(type);
    if (!Storage::FileExists(path)) return std::nullopt;
    Log::Info("Loading save file");
    auto text = Storage::ReadText(path);
    // A missing file and an unreadable one both give nothing; only the second logs an error.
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
