#pragma once
#include <string>
#include <vector>

/// What reading one file found besides the values it could use: values it
/// could not use (each read as a default or a range's end, or costing its
/// record), keys the record does not know and keys the file lacks, each
/// with its dotted path ("boxes[2].productID").
struct JsonRecordReport
{
    std::vector<std::string> problems;
    std::vector<std::string> unknownKeys;
    std::vector<std::string> missingKeys;
    size_t unreadElements = 0;  ///< list elements past the longest list a record may have, not even parsed
    size_t longestList = 0;     ///< that longest list's length

    /// True when the file held exactly the record's keys, each with a usable value.
    bool Clean() const { return problems.empty() && unknownKeys.empty() && missingKeys.empty() && unreadElements == 0; }
    /// The first few paths of a list, then how many more ("a, b, c and 4 more").
    static std::string Summary(const std::vector<std::string>& paths, size_t shown = 5);
};
