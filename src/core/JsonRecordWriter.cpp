#include "core/JsonRecordWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

double JsonRecordWriter::ShortestDouble(float f)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

void JsonRecordWriter::AppendNumber(std::string& out, float v)
{
    // The JSON library's own double formatting, so the text is the same as
    // a dump of that value would give ("300.0", "0.1", "1e-05").
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, ShortestDouble(v));
    out.append(buf, end);
}

void JsonRecordWriter::AppendString(std::string& out, const std::string& v)
{
    out += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonRecordWriter::Key(const char* key)
{
    if (!first) out += ',';
    first = false;
    out += '"';
    out += key;
    out += "\":";
}

std::string JsonRecordWriter::Path() const
{
    if (!parent) return "";
    std::string p = parent->Path();
    if (!p.empty()) p += '.';
    p += name;
    if (index >= 0) p += "[" + std::to_string(index) + "]";
    return p;
}

void JsonRecordWriter::Number(const char* key, float v, const char* part)
{
    if (!std::isfinite(v))
    {
        std::string where = Path();
        if (!where.empty()) where += '.';
        where += key;
        if (part) where += std::string(".") + part;
        problems.push_back("field '" + where + "' is not a finite number; written as 0");
        out += "0.0";
        return;
    }
    AppendNumber(out, v);
}

void JsonRecordWriter::Field(const char* key, bool& v, FieldLimits)
{
    Key(key);
    out += v ? "true" : "false";
}

void JsonRecordWriter::Field(const char* key, int& v, FieldLimits)
{
    Key(key);
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, end);
}

void JsonRecordWriter::Field(const char* key, std::string& v, FieldLimits)
{
    Key(key);
    AppendString(out, v);
}

void JsonRecordWriter::Field(const char* key, float& v, FieldLimits)
{
    Key(key);
    Number(key, v);
}

void JsonRecordWriter::Field(const char* key, glm::vec3& v, FieldLimits)
{
    Key(key);
    out += "{\"x\":";
    Number(key, v.x, "x");
    out += ",\"y\":";
    Number(key, v.y, "y");
    out += ",\"z\":";
    Number(key, v.z, "z");
    out += '}';
}

void JsonRecordWriter::Field(const char* key, glm::quat& v, FieldLimits)
{
    Key(key);
    out += "{\"x\":";
    Number(key, v.x, "x");
    out += ",\"y\":";
    Number(key, v.y, "y");
    out += ",\"z\":";
    Number(key, v.z, "z");
    out += ",\"w\":";
    Number(key, v.w, "w");
    out += '}';
}
