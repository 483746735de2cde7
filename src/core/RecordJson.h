#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonRecordReader.h"
#include "core/JsonRecordReport.h"
#include "core/JsonRecordWriter.h"

/// The text form of the save records: one JSON object on one line without
/// spaces, every field in declaration order, nothing omitted or null.
class RecordJson
{
public:
    /// The record as its file text. Problems (non-finite floats, written as 0)
    /// are appended to `problems`. A `cache` keeps the texts of the record's
    /// list elements for the next text of the same file (see JsonRecordWriter).
    template <class R>
    static std::string Write(const R& record, std::vector<std::string>& problems, size_t sizeHint = 256,
                             JsonRecordWriter::ListCache* cache = nullptr)
    {
        return JsonRecordWriter::Write(record, problems, sizeHint, cache);
    }

    /// Reads a file text by the usual rule into `out` (starting from `base`'s
    /// values): missing fields keep their values, unknown ones are ignored,
    /// an unusable value costs only its field (or its record, see
    /// JsonRecordReader); everything of that kind is listed in `report`. An
    /// empty (or blank) text gives `base` unchanged. False, with `error`, only
    /// when the text is not JSON or its root is not an object. Elements of a
    /// list past `longestList` are not even kept by the parser (counted in
    /// the report), so a huge file costs no more memory than a full shop.
    template <class R>
    static bool Load(const std::string& text, R& out, JsonRecordReport& report, std::string& error, R base = R{},
                     size_t longestList = static_cast<size_t>(-1))
    {
        error.clear();
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        {
            out = std::move(base);
            return true;
        }
        nlohmann::json j = Parse(text, longestList, report);
        if (j.is_discarded())
        {
            error = "the text is not valid JSON";
            return false;
        }
        if (!JsonRecordReader::FromJson(j, base, report, "", error)) return false;
        out = std::move(base);
        return true;
    }

    /// Parses JSON text, leaving out list elements past `longestList` (counted in the report).
    static nlohmann::json Parse(const std::string& text, size_t longestList, JsonRecordReport& report)
    {
        if (longestList == static_cast<size_t>(-1)) return nlohmann::json::parse(text, nullptr, false);
        // Per depth: whether the container there is a list, and how many elements it has had.
        std::vector<char> isList;
        std::vector<size_t> count;
        report.longestList = longestList;
        using Event = nlohmann::json::parse_event_t;
        auto keep = [&](int depth, Event event, nlohmann::json&) {
            const size_t d = static_cast<size_t>(depth);
            if (isList.size() < d + 2)
            {
                isList.resize(d + 2, 0);
                count.resize(d + 2, 0);
            }
            const bool starts = event == Event::object_start || event == Event::array_start || event == Event::value;
            if (starts && d > 0 && isList[d - 1])
            {
                if (++count[d - 1] > longestList)
                {
                    ++report.unreadElements;
                    return false;
                }
            }
            if (event == Event::array_start || event == Event::object_start)
            {
                isList[d] = event == Event::array_start;
                count[d] = 0;
            }
            return true;
        };
        return nlohmann::json::parse(text, keep, false);
    }

    /// Reads a text that must be exactly a record: false, with `error` naming
    /// the first field, when a value cannot be used (or, when strict, a key is
    /// unknown). Authored files are read this way.
    template <class R>
    static bool Read(const std::string& text, R& out, std::string& error, bool strict = false, R base = R{})
    {
        JsonRecordReport report;
        R record;
        if (!Load(text, record, report, error, std::move(base))) return false;
        if (!report.problems.empty())
        {
            error = report.problems.front();
            return false;
        }
        if (strict && !report.unknownKeys.empty())
        {
            error = "field '" + report.unknownKeys.front() + "' is not a field of this record";
            return false;
        }
        out = std::move(record);
        return true;
    }
};
