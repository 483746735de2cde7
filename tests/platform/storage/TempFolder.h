#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

/// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder
{
public:
    TempFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pr-storage-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        path = made ? std::string(made) : std::string();
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Names of the entries in a folder, sorted.
    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string path;
};
