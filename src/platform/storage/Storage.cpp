/*
 * Locates the data folder and reads, replaces and sets aside files. WriteText builds the new
 * content in a temporary file, flushes it and renames it over the target, so the old content stays
 * current until the whole new content is ready. MoveAside and CopyAside keep a file under a name
 * from DamagedName, the second by way of ReadText and WriteText. The folder override and the flush
 * switch are shared by the whole process.
 */
#include "platform/storage/Storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/StorageFaults.h"

namespace
{
std::string& OverrideFolder()
{
    static std::string folder;
    return folder;
}

bool& FlushToDisk()
{
    static bool on = true;
    return on;
}

std::string StripTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string ParentOf(const std::string& path)
{
    std::filesystem::path p(path);
    std::string parent = p.parent_path().string();
    // A bare file name has no parent. Without the ".", WriteText would build its temporary path
    // from an empty folder and land in the root folder.
    return parent.empty() ? std::string(".") : parent;
}

std::string Errno(const std::string& what, const std::string& path)
{
    return what + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0)
    {
        // write may take only part of the text: if 6 of 10 bytes are taken, p moves on by 6 and 4
        // are left for the next round.
        ssize_t n = ::write(fd, p, left);
        if (n < 0)
        {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}

std::string Storage::DataFolder()
{
    if (!OverrideFolder().empty()) return OverrideFolder();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return StripTrailingSlash(xdg) + "/pantry-run";
    const char* home = std::getenv("HOME");
    std::string h = (home && *home) ? StripTrailingSlash(home) : std::string(".");
    return h + "/.local/share/pantry-run";
}

void Storage::SetFlushToDisk(bool on) { FlushToDisk() = on; }

bool Storage::FlushesToDisk() { return FlushToDisk(); }

void Storage::SetDataFolder(const std::string& folder) { OverrideFolder() = folder.empty() ? folder : StripTrailingSlash(folder); }

bool Storage::FolderExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

StorageResult Storage::CreateFolder(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {};
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path))
        return StorageResult::Fail("cannot create folder '" + path + "': " + (ec ? ec.message() : "not a folder"));
    return {};
}

bool Storage::FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Storage::ReadText(const std::string& path)
{
    // A folder can be opened as a stream on Linux, so anything but a regular file is ruled out
    // first.
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it comes back as an empty text and not
    // as nothing.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

StorageResult Storage::WriteText(const std::string& path, const std::string& text)
{
    const std::string folder = ParentOf(path);
    const std::string name = std::filesystem::path(path).filename().string();
    // The temporary file sits beside the target because rename cannot cross filesystems.
    // SaveSet::IsLeftover knows this form by its ending, ".tmp-" plus six characters, 11 in all; a
    // changed form would no longer be cleared away by Recover. mkstemp fills in the X characters
    // in place.
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return StorageResult::Fail(Errno("cannot create a temporary file for", path));
    const StorageFault writeFault = StorageFaults::Check(StorageOp::Write, path);
    // A stop leaves the temporary file behind, as a killed process would; a failure goes on to the
    // clean-up below.
    if (writeFault == StorageFault::Stop)
    {
        ::close(fd);
        return StorageResult::Fail("stopped before writing '" + path + "'");
    }
    if (writeFault == StorageFault::Fail) errno = ENOSPC;
    bool ok = writeFault == StorageFault::None && WriteAll(fd, text);
    std::string error;
    if (!ok) error = Errno("cannot write", temp);
    // mkstemp creates the file for its owner alone, and the rename would carry that mode over to
    // the target.
    if (ok && ::fchmod(fd, 0644) != 0)
    {
        ok = false;
        error = Errno("cannot set the mode of", temp);
    }
    if (ok && StorageFaults::Check(StorageOp::Flush, path) == StorageFault::Fail)
    {
        errno = EIO;
        ok = false;
        error = Errno("cannot flush", temp);
    }
    // The content must reach the disk before the rename does, or a power cut could leave the
    // target's name on an incomplete file.
    if (ok && FlushToDisk() && ::fsync(fd) != 0)
    {
        ok = false;
        error = Errno("cannot flush", temp);
    }
    // close stands first in the test so that it runs whatever ok holds; ok then keeps an earlier
    // error from being replaced.
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = Errno("cannot close", temp);
    }
    if (ok && StorageFaults::Check(StorageOp::Rename, path) == StorageFault::Fail)
    {
        errno = EIO;
        ok = false;
        error = Errno("cannot replace", path);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = Errno("cannot replace", path);
    }
    // The target still has its old content on this path. The message was built at the failing
    // step, because unlink may change errno.
    if (!ok)
    {
        ::unlink(temp.c_str());
        return StorageResult::Fail(error);
    }
    // Flush the folder so the rename itself survives a crash.
    int dfd = FlushToDisk() ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dfd >= 0)
    {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::string Storage::DamagedName(const std::string& path, long long unixSeconds)
{
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + ".damaged-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    // For save.json at second 0 the names tried are "save.json.damaged-19700101-000000", then the
    // same with "-2", "-3" and so on. symlink_status does not follow links, so a link to nowhere
    // also counts as taken.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<std::string> Storage::MoveAside(const std::string& path, std::string* error)
{
    if (!FileExists(path))
    {
        if (error) *error = "no file '" + path + "' to move aside";
        return std::nullopt;
    }
    std::string target = DamagedName(path, static_cast<long long>(std::time(nullptr)));
    // link() never replaces an existing name, so a damaged copy made at the
    // same moment by someone else cannot be overwritten; then drop the old name.
    while (::link(path.c_str(), target.c_str()) != 0)
    {
        if (errno != EEXIST)
        {
            // Filesystems without hard links: fall back to a checked rename.
            if (std::rename(path.c_str(), target.c_str()) != 0)
            {
                if (error) *error = Errno("cannot move aside", path);
                return std::nullopt;
            }
            return target;
        }
        target = DamagedName(path, static_cast<long long>(std::time(nullptr)));
    }
    // Both names now lead to the same file, so dropping the old one loses no content. If that
    // fails, both names stay and the caller gets nothing but the error.
    if (::unlink(path.c_str()) != 0)
    {
        if (error) *error = Errno("cannot remove", path);
        return std::nullopt;
    }
    int dfd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0)
    {
        ::fsync(dfd);
        ::close(dfd);
    }
    return target;
}

std::optional<std::string> Storage::CopyAside(const std::string& path, std::string* error)
{
    auto bytes = ReadText(path);
    if (!bytes)
    {
        if (error) *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    const std::string target = DamagedName(path, static_cast<long long>(std::time(nullptr)));
    // The original stays in place. WriteText replaces whatever has the target's name, so the copy
    // relies on DamagedName having just found it free.
    StorageResult written = WriteText(target, *bytes);
    if (!written)
    {
        if (error) *error = written.error;
        return std::nullopt;
    }
    return target;
}
