#pragma once
#include <map>
#include <string>

#include "platform/storage/Storage.h"

/// The engine's stored settings: integer values by key, kept in the file
/// "StoredSettings.json" of the data folder (one JSON object, keys sorted).
/// The file is read at the first use (and again after the data folder
/// changes) and rewritten atomically on every SetInt. A file that cannot be
/// read as settings is moved aside with a damaged name and an error line,
/// and the settings start empty. Main thread only.
class StoredSettings
{
public:
    /// The value stored under the key, or `defaultValue` when there is none.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores the value and writes the settings file at once.
    static StorageResult SetInt(const std::string& key, int value);
    /// True when a value is stored under the key.
    static bool HasKey(const std::string& key);
    /// Full path of the settings file in the current data folder.
    static std::string FilePath();
    /// Forgets what was read, so the next use reads the file again.
    static void Reload();
    /// Reads a settings file's text (one object of integers); false, with the reason, when it is not one.
    static bool Parse(const std::string& text, std::map<std::string, int>& out, std::string& why);
    /// The file text of a set of values (keys sorted).
    static std::string Text(const std::map<std::string, int>& values);

private:
    struct Cache
    {
        std::string path;
        bool loaded = false;
        std::map<std::string, int> values;
    };
    static Cache& Instance();
    static Cache& Current();
    static void LoadFrom(Cache& c, const std::string& path);
};
