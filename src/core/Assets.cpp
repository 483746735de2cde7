/*
 * Builds asset paths at each call from one stored override, falling back to the build-time source
 * folder while that override is empty.
 */
#include "core/Assets.h"

#ifndef PR_SOURCE_DIR
#define PR_SOURCE_DIR "."
#endif

namespace
{
std::string& Override()
{
    static std::string folder;
    return folder;
}
}

std::string Assets::Folder() { return Override().empty() ? std::string(PR_SOURCE_DIR) + "/assets" : Override(); }

std::string Assets::Path(const std::string& relative) { return Folder() + "/" + relative; }

void Assets::SetFolder(const std::string& folder)
{
    // Trailing slashes go because Path adds its own; "data//" becomes "data", while a lone "/" is
    // kept.
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    Override() = f;
}
