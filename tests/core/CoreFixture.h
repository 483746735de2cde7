/*
 * Base for tests that read and write save files: it points Storage at a temporary folder and
 * restores the shared settings at the end.
 */
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "core/DataSystem.h"
#include "platform/storage/Storage.h"
#include "platform/storage/TempFolder.h"
#include "support/SceneFixture.h"

/// A fresh scene with its own empty data folder.
class CoreFixture : public SceneFixture
{
protected:
    CoreFixture()
    {
        Storage::SetDataFolder(data.path);
        Storage::SetFlushToDisk(false);  // many small files; the writes stay atomic renames
    }
    ~CoreFixture() override
    {
        // Storage's settings outlast the fixture, and its folder is deleted right after this body.
        Storage::SetDataFolder("");
        Storage::SetFlushToDisk(true);
    }

    std::string SaveText(SaveFileType t) const { return Storage::ReadText(DataSystem::FullPath(t)).value_or("<none>"); }
    static void WriteRaw(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    void WriteSave(SaveFileType t, const std::string& text) const
    {
        // An output stream creates no folders, so the save folder must exist first.
        Storage::CreateFolder(DataSystem::SAVE_PATH());
        WriteRaw(DataSystem::FullPath(t), text);
    }
    std::vector<std::string> SaveFolderEntries() const { return TempFolder::Entries(Storage::DataFolder() + "/Saves"); }

    TempFolder data;
};
