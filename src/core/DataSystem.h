#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SaveFileType.h"
#include "platform/storage/Storage.h"

/// The one reader and writer of the save files, in the folder SAVE_PATH of
/// the persistent data folder. Writes are atomic (a crash leaves the old or
/// the new file), and the files of one save are written as one set (a crash
/// leaves the old set or the new set, see SaveSet). Main thread only; every
/// call completes before returning.
class DataSystem
{
public:
    /// The save folder: the data folder followed by "/Saves/", computed at
    /// first use (and again only if the data folder is changed).
    static const std::string& SAVE_PATH();
    /// The file names, in SaveFileType order.
    static constexpr std::array<std::string_view, 6> _dataPaths{"PlayerData.json", "SessionStats.json",
                                                                "ShelvingSystem.json", "CrateData.json",
                                                                "BoxData.json",        "DayHistory.json"};
    /// SAVE_PATH immediately followed by the file's name.
    static std::string FullPath(SaveFileType fileType);

    /// Creates the save folder when it does not exist.
    static void Init();
    /// Replaces the file's content with the text (creating it if needed); false (and an error line) on failure.
    static bool Save(SaveFileType fileType, const std::string& saveString);
    /// Replaces several files' contents as one set: all of them or none.
    static StorageResult SaveSet(std::vector<std::pair<SaveFileType, std::string>> files);
    /// Finishes or discards a save that a crash interrupted, and removes
    /// leftover temporary files (save folder and data folder); writes one
    /// line saying what was done, none when there was nothing to do.
    static void Recover();
    /// The file's whole content (possibly empty), or nothing when there is no file.
    /// Writes the line "Loading save file" when the file exists.
    static std::optional<std::string> Load(SaveFileType type);
    /// Moves a damaged save file aside under a damaged-and-when name; the new path, or nothing.
    static std::optional<std::string> MoveAside(SaveFileType type);
};
