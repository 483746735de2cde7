/*
 * Keeps one optional hook for the process and puts each storage step to it, with None when it is
 * empty.
 */
#include "platform/storage/StorageFaults.h"

namespace
{
StorageFaults::Hook& Current()
{
    static StorageFaults::Hook hook;
    return hook;
}
}

void StorageFaults::SetHook(Hook hook) { Current() = std::move(hook); }

StorageFault StorageFaults::Check(StorageOp op, const std::string& path)
{
    return Current() ? Current()(op, path) : StorageFault::None;
}
