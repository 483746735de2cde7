#include "platform/storage/SaveSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "platform/storage/StorageFaults.h"

namespace
{
constexpr const char* kHeader = "pantry-run save set";
constexpr const char* kEnd = "end";

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::string Reason(const std::string& what, const std::string& path, int err)
{
    return what + " '" + path + "': " + std::strerror(err);
}

/// Runs one step through the fault seam: fails with `err` when the hook says so.
bool Allowed(StorageOp op, const std::string& path, std::string& error, bool& stopped)
{
    switch (StorageFaults::Check(op, path))
    {
    case StorageFault::None: return true;
    case StorageFault::Stop:
        stopped = true;
        error = "stopped before a step on '" + path + "'";
        return false;
    case StorageFault::Fail:
        errno = op == StorageOp::Write ? ENOSPC : EIO;
        return false;
    }
    return true;
}

struct Steps
{
    std::string error;
    int code = 0;
    bool stopped = false;

    bool WriteFile(const std::string& path, const std::string& text)
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return Fail("cannot create", path);
        if (!Allowed(StorageOp::Write, path, error, stopped))
        {
            const int err = errno;
            ::close(fd);
            return stopped ? false : Fail("cannot write", path, err);
        }
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0)
        {
            ssize_t n = ::write(fd, p, left);
            if (n < 0)
            {
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                return Fail("cannot write", path, err);
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        if (!Allowed(StorageOp::Flush, path, error, stopped) || (Storage::FlushesToDisk() && ::fsync(fd) != 0))
        {
            const int err = errno;
            ::close(fd);
            return stopped ? false : Fail("cannot flush", path, err);
        }
        if (::close(fd) != 0) return Fail("cannot close", path);
        return true;
    }

    bool FlushFolder(const std::string& folder)
    {
        if (!Allowed(StorageOp::Flush, folder, error, stopped)) return stopped ? false : Fail("cannot flush", folder);
        if (!Storage::FlushesToDisk()) return true;
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0) return Fail("cannot open", folder);
        const bool ok = ::fsync(dfd) == 0;
        const int err = errno;
        ::close(dfd);
        return ok || Fail("cannot flush", folder, err);
    }

    bool Rename(const std::string& from, const std::string& to)
    {
        if (!Allowed(StorageOp::Rename, to, error, stopped) || std::rename(from.c_str(), to.c_str()) != 0)
            return stopped ? false : Fail("cannot replace", to);
        return true;
    }

    bool Remove(const std::string& path)
    {
        if (!Allowed(StorageOp::Remove, path, error, stopped)) return stopped ? false : Fail("cannot remove", path);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("cannot remove", path);
        return true;
    }

    bool Fail(const std::string& what, const std::string& path, int err = errno)
    {
        if (error.empty())
        {
            error = Reason(what, path, err);
            code = err;
        }
        return false;
    }
};

/// The names a whole commit record lists; false when the text is not one.
bool ParseCommit(const std::string& text, std::vector<std::string>& names)
{
    names.clear();
    size_t at = 0;
    bool headerSeen = false;
    while (at < text.size())
    {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) return false;  // a record always ends with a line break
        std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (!headerSeen)
        {
            if (line != kHeader) return false;
            headerSeen = true;
        }
        else if (line == kEnd)
            return at == text.size();
        else if (line.empty() || line.find('/') != std::string::npos || line[0] == '.')
            return false;
        else
            names.push_back(line);
    }
    return false;
}

/// Makes every listed new file current and removes the commit record.
bool FinishCommit(const std::string& folder, const std::vector<std::string>& names, Steps& steps, int& finished)
{
    for (const std::string& name : names)
    {
        const std::string fresh = Join(folder, SaveSet::NewName(name));
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(fresh, ec))) continue;  // already renamed
        if (!steps.Rename(fresh, Join(folder, name))) return false;
        ++finished;
    }
    if (!steps.FlushFolder(folder)) return false;
    if (!steps.Remove(Join(folder, SaveSet::kCommitName))) return false;
    return steps.FlushFolder(folder);
}
}

std::string SaveSet::NewName(const std::string& name) { return "." + name + ".new"; }

bool SaveSet::IsLeftover(const std::string& entry)
{
    if (entry.size() < 2 || entry[0] != '.') return false;
    if (entry == std::string(kCommitName) + ".tmp") return true;
    if (entry.size() > 5 && entry.compare(entry.size() - 4, 4, ".new") == 0) return true;
    // ".NAME.tmp-XXXXXX": the temporary file of a single atomic write.
    const size_t tmp = entry.rfind(".tmp-");
    return tmp != std::string::npos && tmp > 1 && entry.size() - tmp == 11;
}

SaveSet::Recovery SaveSet::Recover(const std::string& folder)
{
    Recovery r;
    Steps steps;
    const std::string commit = Join(folder, kCommitName);
    if (Storage::FileExists(commit))
    {
        std::vector<std::string> names;
        auto text = Storage::ReadText(commit);
        if (text && ParseCommit(*text, names))
        {
            if (!FinishCommit(folder, names, steps, r.finished))
            {
                r.failed = true;
                return r;
            }
        }
        else if (steps.Remove(commit))
            ++r.removed;  // never whole: it was not renamed into place, so nothing was switched
    }
    std::error_code ec;
    std::vector<std::string> leftovers;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (IsLeftover(e.path().filename().string())) leftovers.push_back(e.path().string());
    for (const std::string& path : leftovers)
        if (steps.Remove(path)) ++r.removed;
    return r;
}

StorageResult SaveSet::Write(const std::string& folder, const std::vector<File>& files)
{
    Steps steps;
    // A set committed earlier but not finished (a rename failed) is finished
    // first, so two sets are never mixed.
    const std::string commit = Join(folder, kCommitName);
    if (Storage::FileExists(commit))
    {
        Recovery earlier = Recover(folder);
        if (earlier.failed || Storage::FileExists(commit))
            return StorageResult::Fail("an earlier save could not be finished in '" + folder + "'");
    }
    if (files.empty()) return {};

    auto discard = [&](size_t written) {
        if (steps.stopped) return;
        Steps quiet;
        for (size_t i = 0; i < written; ++i) quiet.Remove(Join(folder, NewName(files[i].name)));
        quiet.Remove(commit + ".tmp");
    };

    for (size_t i = 0; i < files.size(); ++i)
        if (!steps.WriteFile(Join(folder, NewName(files[i].name)), files[i].text))
        {
            discard(i + 1);
            return StorageResult::Fail(steps.error, steps.code);
        }

    std::string record = std::string(kHeader) + "\n";
    for (const File& f : files) record += f.name + "\n";
    record += std::string(kEnd) + "\n";
    if (!steps.WriteFile(commit + ".tmp", record) || !steps.FlushFolder(folder) || !steps.Rename(commit + ".tmp", commit))
    {
        discard(files.size());
        return StorageResult::Fail(steps.error, steps.code);
    }
    // Committed: from here on the new set is the one a start finishes.
    int finished = 0;
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const File& f : files) names.push_back(f.name);
    if (!steps.FlushFolder(folder) || !FinishCommit(folder, names, steps, finished))
        return StorageResult::Fail(steps.error, steps.code);
    return {};
}
