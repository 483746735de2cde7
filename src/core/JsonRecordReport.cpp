/*
 * Joins the first few paths with commas and counts the rest: seven paths with five shown end in
 * "and 2 more".
 */
#include "core/JsonRecordReport.h"

std::string JsonRecordReport::Summary(const std::vector<std::string>& paths, size_t shown)
{
    std::string out;
    for (size_t i = 0; i < paths.size() && i < shown; ++i)
    {
        if (i) out += ", ";
        out += paths[i];
    }
    if (paths.size() > shown) out += " and " + std::to_string(paths.size() - shown) + " more";
    return out;
}
