#pragma once
#include <string>
#include <vector>

#include "core/BoxData.h"
#include "core/CrateData.h"
#include "core/DataSystem.h"
#include "core/PlayerData.h"
#include "core/RecordJson.h"
#include "core/SessionStats.h"
#include "core/ShelvingSystemData.h"
#include "core/SingletonManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

/// Holds the one live in-memory copy of each save record. Its fields hold the
/// authored initial records until its creation step loads the five files
/// (writing the initial record for any file that is missing); after that they
/// hold the records read from the files. Owners write their fields into these
/// records and call SaveData to have the whole file rewritten.
///
/// A file that cannot be read as its record (not JSON, a wrong type, a value
/// outside its sensible range, a non-finite number) is moved aside under a
/// damaged-and-when name, an error line is written, and the initial record is
/// used and written in its place.
class DataManager : public SingletonManager<DataManager>
{
public:
    PlayerData playerData;
    SessionStats sessionStatsData;
    BoxData boxData;
    ShelvingSystemData shelvingSystemData;
    CrateData crateData;

    /// Registers as the singleton, makes the save folder, loads the five files.
    void OnCreate() override;

    /// Writes the record as the whole content of its file.
    template <class R>
    static void SaveData(SaveFileType fileType, const R& data)
    {
        std::vector<std::string> problems;
        std::string text = RecordJson::Write(data, problems);
        for (const std::string& p : problems) Log::Error(FileName(fileType) + ": " + p);
        DataSystem::Save(fileType, text);
    }

    /// The record read from the file; when the file is missing, `data` (the
    /// initial record) is written first and read back; when it is damaged, it
    /// is moved aside and replaced the same way.
    template <class R>
    R LoadClass(SaveFileType type, R data)
    {
        std::string error;
        auto text = DataSystem::Load(type);
        if (text)
        {
            R record;
            if (RecordJson::Read(*text, record, error)) return record;
        }
        else if (!Storage::FileExists(DataSystem::FullPath(type)))
        {
            SaveData(type, data);
            return ReadBack(type, std::move(data));
        }
        else
            error = "the file could not be read";
        if (!SetAside(type, error)) return data;
        SaveData(type, data);
        return ReadBack(type, std::move(data));
    }

    /// Loads the five files into the fields, in this order: playerData,
    /// sessionStatsData, boxData, shelvingSystemData, crateData.
    void LoadData();
    /// Makes the save folder when it is missing.
    void CheckDirectory();

    /// The file name of a save file type ("PlayerData.json").
    static std::string FileName(SaveFileType type);

private:
    /// Moves the damaged file aside and writes the error line; false when it could not be moved.
    bool SetAside(SaveFileType type, const std::string& error);

    template <class R>
    R ReadBack(SaveFileType type, R fallback)
    {
        auto text = DataSystem::Load(type);
        R record;
        std::string error;
        if (text && RecordJson::Read(*text, record, error)) return record;
        return fallback;
    }
};
