#pragma once
#include <optional>
#include <string>

/// Outcome of a file operation: ok, or a reason for the failure.
struct StorageResult
{
    bool ok = true;
    std::string error;
    int code = 0;  ///< the system's error number of the failed step, when known

    explicit operator bool() const { return ok; }
    static StorageResult Fail(std::string why, int code = 0) { return StorageResult{false, std::move(why), code}; }
};

/// The persistent data folder and whole-file text access. Every write is
/// atomic: the text goes to a temporary file in the same folder, which is
/// flushed to disk and renamed over the target, and then the folder itself is
/// flushed, so a crash leaves either the old or the new file, never a
/// truncated one. Main thread only.
class Storage
{
public:
    /// The persistent data folder, without a trailing slash: the folder set
    /// by SetDataFolder, else $XDG_DATA_HOME/pantry-run, else
    /// ~/.local/share/pantry-run.
    static std::string DataFolder();
    /// Overrides the data folder (the --data-dir option); empty restores the default.
    static void SetDataFolder(const std::string& folder);

    /// Turns the flushes to disk on (the default) or off. Without them a write
    /// is still a rename of a complete temporary file, but a power cut may lose
    /// it; only tests that write many files turn them off.
    static void SetFlushToDisk(bool on);
    /// True while writes are flushed to disk.
    static bool FlushesToDisk();

    /// True when a folder exists at the path.
    static bool FolderExists(const std::string& path);
    /// Creates the folder and any missing parents; ok when it already exists.
    static StorageResult CreateFolder(const std::string& path);
    /// True when a regular file exists at the path.
    static bool FileExists(const std::string& path);
    /// The whole content of a text file, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);
    /// Replaces the file's content with the text, atomically (see above).
    static StorageResult WriteText(const std::string& path, const std::string& text);
    /// Renames a damaged file out of the way, to "<name>.damaged-YYYYMMDD-HHMMSS"
    /// (UTC now), adding "-2", "-3", ... when that name is taken, so an earlier
    /// damaged copy is never overwritten. Returns the new path.
    static std::optional<std::string> MoveAside(const std::string& path, std::string* error = nullptr);
    /// Keeps a copy of the file's bytes beside it under the name MoveAside
    /// would choose; the file itself stays. Returns the copy's path.
    static std::optional<std::string> CopyAside(const std::string& path, std::string* error = nullptr);
    /// The name MoveAside would choose for a file damaged at the given UTC time
    /// (seconds since 1970), skipping names that exist.
    static std::string DamagedName(const std::string& path, long long unixSeconds);
};
