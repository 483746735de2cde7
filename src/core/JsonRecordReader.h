#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/FieldLimits.h"

/// Field visitor that fills a record from a JSON object. A field missing from
/// the object keeps the record's value; fields the record does not have are
/// ignored (or, when strict, refused). A value of the wrong type, outside its
/// limits or not finite stops the reading with a message naming the field.
class JsonRecordReader
{
public:
    JsonRecordReader(const nlohmann::json& object, std::string path, bool strict, std::string& error)
        : object(object), path(std::move(path)), strict(strict), error(error)
    {
    }

    /// Fills `record` (from its current values) from a JSON object; false with `error` set on a fault.
    template <class R>
    static bool FromJson(const nlohmann::json& j, R& record, std::string& error, bool strict = false,
                         const std::string& path = "")
    {
        if (!j.is_object())
        {
            error = (path.empty() ? std::string("the root") : "field '" + path + "'") + " is not an object";
            return false;
        }
        JsonRecordReader r(j, path, strict, error);
        record.Visit(r);
        r.CheckUnknown();
        return error.empty();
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
        if (FromJson(*j, value, error, strict, Join(name))) nested = std::move(value);
    }

    /// Replaces the list with the elements read, each from a new record's defaults.
    template <class R>
    void Field(const char* name, std::vector<R>& list)
    {
        const nlohmann::json* j = Take(name);
        if (!j) return;
        if (!j->is_array())
        {
            Fail(Join(name), "is not a list");
            return;
        }
        std::vector<R> values;
        for (size_t i = 0; i < j->size(); ++i)
        {
            R element{};
            if (!FromJson((*j)[i], element, error, strict, Join(name) + "[" + std::to_string(i) + "]")) return;
            values.push_back(std::move(element));
        }
        list = std::move(values);
    }

private:
    /// The value under the name, or null when it is absent or reading has failed.
    const nlohmann::json* Take(const char* name);
    bool ReadNumber(const nlohmann::json& j, const std::string& fullName, FieldLimits limits, float& out);
    void Fail(const std::string& fullName, const std::string& what);
    void CheckUnknown();
    std::string Join(const std::string& name) const { return path.empty() ? name : path + "." + name; }

    const nlohmann::json& object;
    std::string path;
    bool strict;
    std::string& error;
    std::vector<std::string> seen;
};
