#pragma once
#include <string>

/// Where the game's authored data lives: the one assets folder (catalogues,
/// initial records, tutorial steps, tuning). By default the source tree's
/// assets/; a run or a test may point it elsewhere.
class Assets
{
public:
    /// The assets folder, without a trailing slash.
    static std::string Folder();
    /// `relative` (e.g. "stock", "tutorial.json") inside the assets folder.
    static std::string Path(const std::string& relative);
    /// Uses `folder` as the assets folder from now on; empty: the shipped one.
    static void SetFolder(const std::string& folder);
};
