/*
 * Reads a folder into a list of relative paths and bytes held in memory, and writes such a list
 * back out. Both directions stop at the first failure and put the reason in `error`; a failed
 * Write leaves the files already written in place.
 */
#include "app/DataFolderCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

bool DataFolderCopy::IsFresh(const std::string& folder)
{
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    // A regular file standing at this path is not fresh, so Write refuses it.
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
}

bool DataFolderCopy::Read(const std::string& folder, std::vector<RecordedFile>& files, std::string& error)
{
    files.clear();
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    size_t total = 0;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        if (!it->is_regular_file(ec)) continue;
        RecordedFile f;
        // Stored relative and with forward slashes, so the list does not depend on where the
        // folder stood.
        f.path = fs::relative(it->path(), folder, ec).generic_string();
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Catches a file that did not open. An empty file passes, because inserting no characters
        // marks `bytes` as failed, not `in`.
        if (!in && !in.eof())
        {
            error = "cannot read '" + it->path().string() + "' of the data folder";
            return false;
        }
        f.bytes = bytes.str();
        total += f.bytes.size();
        // Checked before the file is added, so the list never exceeds either limit.
        if (total > InputRecording::kMaxStartBytes || files.size() >= InputRecording::kMaxStartFiles)
        {
            error = "the data folder '" + folder + "' is larger than a recording copies";
            return false;
        }
        files.push_back(std::move(f));
    }
    // A listing error also ends the loop, so it is told apart from a normal end here.
    if (ec)
    {
        error = "cannot list the data folder '" + folder + "': " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order; sorting gives the same list for the same files.
    std::sort(files.begin(), files.end(), [](const RecordedFile& a, const RecordedFile& b) { return a.path < b.path; });
    return true;
}

bool DataFolderCopy::Write(const std::string& folder, const std::vector<RecordedFile>& files, std::string& error)
{
    if (!IsFresh(folder))
    {
        error = "a replay starts in a fresh data folder, and '" + folder + "' is not empty";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
    {
        error = "cannot make the data folder '" + folder + "': " + ec.message();
        return false;
    }
    for (const RecordedFile& f : files)
    {
        const fs::path target = fs::path(folder) / f.path;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        // Closing flushes the buffer, so a late write error shows in the check below.
        out.close();
        if (ec || !out)
        {
            error = "cannot write '" + target.string() + "'";
            return false;
        }
    }
    return true;
}
