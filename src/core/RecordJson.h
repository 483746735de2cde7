#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonRecordReader.h"
#include "core/JsonRecordWriter.h"

/// The text form of the save records: one JSON object on one line without
/// spaces, every field in declaration order, nothing omitted or null.
class RecordJson
{
public:
    /// The record as its file text. Problems (non-finite floats, written as 0) are appended to `problems`.
    template <class R>
    static std::string Write(const R& record, std::vector<std::string>& problems)
    {
        return JsonRecordWriter::Write(record, problems);
    }

    /// Reads a file text into a new record (starting from `base`'s values).
    /// An empty (or blank) text gives `base` unchanged. False, with `error`
    /// naming the field, when the text is not such a record.
    template <class R>
    static bool Read(const std::string& text, R& out, std::string& error, bool strict = false, R base = R{})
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
        if (!JsonRecordReader::FromJson(j, base, error, strict)) return false;
        out = std::move(base);
        return true;
    }
};
