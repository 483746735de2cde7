#include "core/JsonRecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace
{
std::string Range(FieldLimits l) { return fmt::format("{:g} to {:g}", l.min, l.max); }
}

const nlohmann::json* JsonRecordReader::Take(const char* name)
{
    seen.emplace_back(name);
    if (!error.empty()) return nullptr;
    auto it = object.find(name);
    if (it == object.end()) return nullptr;
    return &*it;
}

void JsonRecordReader::Fail(const std::string& fullName, const std::string& what)
{
    if (error.empty()) error = "field '" + fullName + "' " + what;
}

void JsonRecordReader::CheckUnknown()
{
    if (!strict || !error.empty()) return;
    for (auto& [key, value] : object.items())
        if (std::find(seen.begin(), seen.end(), key) == seen.end())
        {
            Fail(Join(key), "is not a field of this record");
            return;
        }
}

void JsonRecordReader::Field(const char* name, bool& v, FieldLimits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    if (!j->is_boolean()) return Fail(Join(name), "is not true or false");
    v = j->get<bool>();
}

void JsonRecordReader::Field(const char* name, int& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    double d;
    if (j->is_number_integer() || j->is_number_unsigned())
        d = j->get<double>();
    else if (j->is_number_float())
    {
        d = j->get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return Fail(Join(name), "is not a whole number");
    }
    else
        return Fail(Join(name), "is not a whole number");
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max() || d < limits.min || d > limits.max)
        return Fail(Join(name), fmt::format("is {:g}, outside {}", d, Range(limits)));
    v = static_cast<int>(d);
}

bool JsonRecordReader::ReadNumber(const nlohmann::json& j, const std::string& fullName, FieldLimits limits, float& out)
{
    if (!j.is_number())
    {
        Fail(fullName, "is not a number");
        return false;
    }
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    if (!std::isfinite(d) || !std::isfinite(f))
    {
        Fail(fullName, "is not a finite number");
        return false;
    }
    if (d < limits.min || d > limits.max)
    {
        Fail(fullName, fmt::format("is {:g}, outside {}", d, Range(limits)));
        return false;
    }
    out = f;
    return true;
}

void JsonRecordReader::Field(const char* name, float& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    float f;
    if (ReadNumber(*j, Join(name), limits, f)) v = f;
}

void JsonRecordReader::Field(const char* name, std::string& v, FieldLimits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    if (!j->is_string()) return Fail(Join(name), "is not a text");
    v = j->get<std::string>();
}

void JsonRecordReader::Field(const char* name, glm::vec3& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    const std::string n = Join(name);
    if (!j->is_object()) return Fail(n, "is not an object with x, y, z");
    glm::vec3 value = v;
    const char* parts[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        if (auto it = j->find(parts[i]); it != j->end() && !ReadNumber(*it, n + "." + parts[i], limits, value[i])) return;
    if (strict)
        for (auto& [key, value2] : j->items())
            if (key != "x" && key != "y" && key != "z") return Fail(n + "." + key, "is not a field of this record");
    v = value;
}

void JsonRecordReader::Field(const char* name, glm::quat& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    const std::string n = Join(name);
    if (!j->is_object()) return Fail(n, "is not an object with x, y, z, w");
    float part[4] = {v.x, v.y, v.z, v.w};
    const char* names[] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i)
        if (auto it = j->find(names[i]); it != j->end() && !ReadNumber(*it, n + "." + names[i], limits, part[i])) return;
    if (strict)
        for (auto& [key, value2] : j->items())
            if (key != "x" && key != "y" && key != "z" && key != "w")
                return Fail(n + "." + key, "is not a field of this record");
    v.x = part[0];
    v.y = part[1];
    v.z = part[2];
    v.w = part[3];
}
