#pragma once
#include <string>
#include <vector>

#include "app/InputRecording.h"

/// Copies a data folder's files into a recording and back out into a fresh folder.
class DataFolderCopy
{
public:
    /// Every regular file under `folder` (none when it does not exist), in
    /// path order. False with a reason when one cannot be read or the folder
    /// is larger than a recording may copy.
    static bool Read(const std::string& folder, std::vector<RecordedFile>& files, std::string& error);
    /// Writes the files into `folder`, which must be missing or empty (a
    /// replay never overwrites a player's saves). False with a reason.
    static bool Write(const std::string& folder, const std::vector<RecordedFile>& files, std::string& error);
    /// True when `folder` is missing or holds nothing.
    static bool IsFresh(const std::string& folder);
};
