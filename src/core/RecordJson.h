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
    /// The record as its file text. Problems (non-finite floats, written as 0) are appended to `problems`.
    template <class R>
    static std::string Write(const R& record, std::vector<std::string>& problems, size_t sizeHint = 256)
    {
        return JsonRecordWriter::Write(record, problems, sizeHint);
    }

    /// Reads a file text by the usual rule into `out` (starting from `base`'s
    /// values): missing fields keep their values, unknown ones are ignored,
    /// an unusable value costs only its field (or its record, see
    /// JsonRecordReader); everything of that kind is listed in `report`. An
    /// empty (or blank) text gives `base` unchanged. False, with `error`, only
    /// when the text is not JSON or its root is not an object.
    template <class R>
    static bool Load(const std::string& text, R& out, JsonRecordReport& report, std::string& error, R base = R{})
    {
        error.clear();
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        {
            out = std::move(base);
            return true;
        }
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded())
        {
            error = "the text is not valid JSON";
            return false;
        }
        if (!JsonRecordReader::FromJson(j, base, report, "", error)) return false;
        out = std::move(base);
        return true;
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
