#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/FieldLimits.h"
#include "core/JsonRecordReport.h"

/// Field visitor that fills a record from a JSON object, field by field. A
/// field missing from the object keeps the record's value; fields the record
/// does not have are ignored; both are listed in the report. A value that
/// cannot be used costs only its field: a number outside its limits (or too
/// large for its type) is read as the nearest end of the range, a value of
/// the wrong type keeps the field's default; each is reported with its path.
/// Where the field is essential, the record cannot stand: a list leaves that
/// element out (reported), and a nested record makes its parent fall too.
class JsonRecordReader
{
public:
    JsonRecordReader(const nlohmann::json& object, std::string path, JsonRecordReport& report)
        : object(object), path(std::move(path)), report(report)
    {
    }

    /// Fills `record` (from its current values) from a JSON object. False when
    /// the record cannot stand (not an object, or an essential field unusable);
    /// `why` then says why.
    template <class R>
    static bool FromJson(const nlohmann::json& j, R& record, JsonRecordReport& report, const std::string& path,
                         std::string& why)
    {
        if (!j.is_object())
        {
            why = (path.empty() ? std::string("the root") : "'" + path + "'") + " is not an object";
            return false;
        }
        JsonRecordReader r(j, path, report);
        record.Visit(r);
        r.CheckUnknown();
        why = r.broken;
        return r.broken.empty();
    }

    /// Reads an authored object that must be exactly a record: false, with
    /// `error` naming the first field, when a value cannot be used or (when
    /// strict) a key is unknown.
    template <class R>
    static bool FromJson(const nlohmann::json& j, R& record, std::string& error, bool strict = false)
    {
        JsonRecordReport report;
        R value = record;
        if (!FromJson(j, value, report, "", error)) return false;
        if (!report.problems.empty())
            error = report.problems.front();
        else if (strict && !report.unknownKeys.empty())
            error = "field '" + report.unknownKeys.front() + "' is not a field of this record";
        if (!error.empty()) return false;
        record = std::move(value);
        return true;
    }

    /// Reads one field into `v` when the object has it (records call these from Visit).
    void Field(const char* name, bool& v, FieldLimits = Limits::Any);
    void Field(const char* name, int& v, FieldLimits limits = Limits::Any);
    void Field(const char* name, float& v, FieldLimits limits = Limits::Any);
    void Field(const char* name, std::string& v, FieldLimits = Limits::Any);
    void Field(const char* name, glm::vec3& v, FieldLimits limits = Limits::Coordinate);
    void Field(const char* name, glm::quat& v, FieldLimits limits = Limits::QuaternionPart);

    /// Reads a nested record, starting from its current values.
    template <class R>
        requires requires(R r, JsonRecordReader& v) { r.Visit(v); }
    void Field(const char* name, R& nested)
    {
        const nlohmann::json* j = Take(name);
        if (!j) return;
        R value = nested;
        std::string why;
        if (FromJson(*j, value, report, Join(name), why))
            nested = std::move(value);
        else if (!j->is_object())
            Problem(Join(name), "is not an object; the default is kept");
        else if (broken.empty())
            broken = why;
    }

    /// Replaces the list with the elements read, each from a new record's
    /// defaults; an element that cannot stand is left out.
    template <class R>
    void Field(const char* name, std::vector<R>& list)
    {
        const nlohmann::json* j = Take(name);
        if (!j) return;
        if (!j->is_array())
        {
            Problem(Join(name), "is not a list; the default is kept");
            return;
        }
        std::vector<R> values;
        values.reserve(j->size());
        const std::string base = Join(name);
        for (size_t i = 0; i < j->size(); ++i)
        {
            R element{};
            std::string why;
            const std::string at = base + "[" + std::to_string(i) + "]";
            if (FromJson((*j)[i], element, report, at, why))
                values.push_back(std::move(element));
            else
                report.problems.push_back(at + " is left out: " + why);
        }
        list = std::move(values);
    }

private:
    /// The value under the name, or null when it is absent (then listed as missing).
    const nlohmann::json* Take(const char* name);
    /// Reads a number within limits into `out`; false (reported) when it cannot be used at all.
    bool ReadNumber(const nlohmann::json& j, const std::string& fullName, FieldLimits limits, float& out);
    void Problem(const std::string& fullName, const std::string& what);
    /// An essential field is unusable: the record falls, with this reason.
    void Break(const std::string& fullName, const std::string& what);
    void CheckUnknown();
    std::string Join(const std::string& name) const { return path.empty() ? name : path + "." + name; }

    const nlohmann::json& object;
    std::string path;
    JsonRecordReport& report;
    std::string broken;
    std::vector<const char*> seen;
    size_t found = 0;
};
