#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/FieldLimits.h"

/// Field visitor that lays a record out as an ordered JSON object: every
/// field, in declaration order; floats in their shortest form that reads back
/// to the same float; vectors as {"x","y","z"}, rotations as {"x","y","z","w"}.
/// A non-finite float cannot be written: it is written as 0 and reported.
class JsonRecordWriter
{
public:
    JsonRecordWriter(nlohmann::ordered_json& out, std::string path, std::vector<std::string>& problems)
        : out(out), path(std::move(path)), problems(problems)
    {
        this->out = nlohmann::ordered_json::object();
    }

    /// Lays out a whole record (anything with a Visit member).
    template <class R>
    static nlohmann::ordered_json ToJson(const R& record, std::vector<std::string>& problems, const std::string& path = "")
    {
        nlohmann::ordered_json j;
        JsonRecordWriter w(j, path, problems);
        // Visit only reads through the writer; the record is not changed.
        const_cast<R&>(record).Visit(w);
        return j;
    }

    /// Writes one field (records call these from Visit; limits matter only when reading).
    void Field(const char* name, bool& v, FieldLimits = Limits::Any) { out[name] = v; }
    void Field(const char* name, int& v, FieldLimits = Limits::Any) { out[name] = v; }
    void Field(const char* name, std::string& v, FieldLimits = Limits::Any) { out[name] = v; }
    void Field(const char* name, float& v, FieldLimits = Limits::Any) { out[name] = Number(Join(name), v); }
    void Field(const char* name, glm::vec3& v, FieldLimits = Limits::Any);
    void Field(const char* name, glm::quat& v, FieldLimits = Limits::Any);

    template <class R>
        requires requires(R r, JsonRecordWriter& w) { r.Visit(w); }
    void Field(const char* name, R& nested)
    {
        out[name] = ToJson(nested, problems, Join(name));
    }

    template <class R>
    void Field(const char* name, std::vector<R>& list)
    {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (size_t i = 0; i < list.size(); ++i)
            a.push_back(ToJson(list[i], problems, Join(name) + "[" + std::to_string(i) + "]"));
        out[name] = std::move(a);
    }

    /// The double whose shortest text is the float's shortest text (so it
    /// prints as "0.1", not "0.10000000149011612").
    static double ShortestDouble(float f);

private:
    double Number(const std::string& fullName, float v);
    std::string Join(const std::string& name) const { return path.empty() ? name : path + "." + name; }

    nlohmann::ordered_json& out;
    std::string path;
    std::vector<std::string>& problems;
};
