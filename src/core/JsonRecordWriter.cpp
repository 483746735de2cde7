#include "core/JsonRecordWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

double JsonRecordWriter::ShortestDouble(float f)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

double JsonRecordWriter::Number(const std::string& fullName, float v)
{
    if (!std::isfinite(v))
    {
        problems.push_back("field '" + fullName + "' is not a finite number; written as 0");
        return 0.0;
    }
    return ShortestDouble(v);
}

void JsonRecordWriter::Field(const char* name, glm::vec3& v, FieldLimits)
{
    const std::string n = Join(name);
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["x"] = Number(n + ".x", v.x);
    o["y"] = Number(n + ".y", v.y);
    o["z"] = Number(n + ".z", v.z);
    out[name] = std::move(o);
}

void JsonRecordWriter::Field(const char* name, glm::quat& v, FieldLimits)
{
    const std::string n = Join(name);
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["x"] = Number(n + ".x", v.x);
    o["y"] = Number(n + ".y", v.y);
    o["z"] = Number(n + ".z", v.z);
    o["w"] = Number(n + ".w", v.w);
    out[name] = std::move(o);
}
