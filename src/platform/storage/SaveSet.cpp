#include "platform/storage/SaveSet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "platform/storage/StorageFaults.h"

namespace
{
constexpr const char* kHeader = "pantry-run save set";
constexpr const char* kSetLine = "set ";
constexpr const char* kEnd = "end";

/// A name for one set's new files that no other set of this or any other
/// run uses: a random start for the run, counted up per set.
std::string NextSetId()
{
    static unsigned long long next = [] {
        std::random_device seed;
        return (static_cast<unsigned long long>(seed()) << 32) ^ seed();
    }();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", next++);
    return text;
}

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

/// What a whole commit record lists: the set's name (empty in a record
/// written before sets were named) and the file names.
struct Commit
{
    std::string id;
    std::vector<std::string> names;
};

/// The commit record in the text; false when the text is not a whole one.
bool ParseCommit(const std::string& text, Commit& commit)
{
    commit = {};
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
        else if (line.rfind(kSetLine, 0) == 0 && commit.names.empty() && commit.id.empty())
        {
            commit.id = line.substr(std::char_traits<char>::length(kSetLine));
            if (commit.id.empty() || commit.id.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
        }
        else if (line.empty() || line.find('/') != std::string::npos || line[0] == '.')
            return false;
        else
            commit.names.push_back(line);
    }
    return false;
}

/// The hidden name of a set's new content for a file: ".NAME.ID.new", or
/// ".NAME.new" for a set without a name.
std::string SetFileName(const std::string& name, const std::string& id)
{
    return id.empty() ? SaveSet::NewName(name) : "." + name + "." + id + ".new";
}

/// Makes every listed new file current and removes the commit record. The
/// removal itself need not reach the disk before the next set: a commit
/// record that comes back names only its own set's files, which are gone
/// by then (made current), and never the files of a later set.
bool FinishCommit(const std::string& folder, const Commit& commit, Steps& steps, int& finished, bool flushRemoval)
{
    for (const std::string& name : commit.names)
    {
        const std::string fresh = Join(folder, SetFileName(name, commit.id));
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(fresh, ec))) continue;  // already renamed
        if (!steps.Rename(fresh, Join(folder, name))) return false;
        ++finished;
    }
    // Every switch reaches the disk before the record that lets a start finish them goes.
    if (!steps.FlushFolder(folder)) return false;
    if (!steps.Remove(Join(folder, SaveSet::kCommitName))) return false;
    return !flushRemoval || steps.FlushFolder(folder);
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
        Commit record;
        auto text = Storage::ReadText(commit);
        if (text && ParseCommit(*text, record))
        {
            if (!FinishCommit(folder, record, steps, r.finished, true))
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

    // One file alone needs no commit record: it is replaced the way any one
    // file is, its new content flushed and renamed over it.
    if (files.size() == 1)
    {
        const std::string path = Join(folder, files[0].name);
        const std::string fresh = Join(folder, NewName(files[0].name));
        if (!steps.WriteFile(fresh, files[0].text) || !steps.Rename(fresh, path))
        {
            if (!steps.stopped) Steps().Remove(fresh);
            return StorageResult::Fail(steps.error, steps.code);
        }
        if (!steps.FlushFolder(folder)) return StorageResult::Fail(steps.error, steps.code);
        return {};
    }

    Commit set{NextSetId(), {}};
    set.names.reserve(files.size());
    for (const File& f : files) set.names.push_back(f.name);
    auto discard = [&](size_t written) {
        if (steps.stopped) return;
        Steps quiet;
        for (size_t i = 0; i < written; ++i) quiet.Remove(Join(folder, SetFileName(files[i].name, set.id)));
        quiet.Remove(commit + ".tmp");
    };

    for (size_t i = 0; i < files.size(); ++i)
        if (!steps.WriteFile(Join(folder, SetFileName(files[i].name, set.id)), files[i].text))
        {
            discard(i + 1);
            return StorageResult::Fail(steps.error, steps.code);
        }

    std::string record = std::string(kHeader) + "\n" + kSetLine + set.id + "\n";
    for (const File& f : files) record += f.name + "\n";
    record += std::string(kEnd) + "\n";
    // The new files' names reach the disk before the record naming them does.
    if (!steps.WriteFile(commit + ".tmp", record) || !steps.FlushFolder(folder) || !steps.Rename(commit + ".tmp", commit))
    {
        discard(files.size());
        return StorageResult::Fail(steps.error, steps.code);
    }
    // Committed: from here on the new set is the one a start finishes.
    int finished = 0;
    if (!steps.FlushFolder(folder) || !FinishCommit(folder, set, steps, finished, false))
        return StorageResult::Fail(steps.error, steps.code);
    return {};
}
