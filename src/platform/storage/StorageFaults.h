#pragma once
#include <functional>
#include <string>

/// The steps of a file write that can go wrong.
enum class StorageOp
{
    Write,   ///< writing a file's bytes
    Flush,   ///< flushing a file or a folder to disk
    Rename,  ///< renaming a file over another
    Remove,  ///< removing a file
};

/// What a fault hook makes of one step.
enum class StorageFault
{
    None,  ///< the step runs
    Fail,  ///< the step fails (as a full disk or a read-only folder would)
    Stop,  ///< the process "dies" before the step: nothing more is done, nothing is cleaned up
};

/// The seam through which tests make the storage layer's steps fail, one at a
/// time, without a real broken disk. With no hook every step runs.
class StorageFaults
{
public:
    using Hook = std::function<StorageFault(StorageOp op, const std::string& path)>;

    /// Installs the hook (an empty one removes it).
    static void SetHook(Hook hook);
    /// Asks the hook about one step; None when there is no hook.
    static StorageFault Check(StorageOp op, const std::string& path);
};
