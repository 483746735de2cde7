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
    // The float's shortest digits, laid out as the JSON library lays out a
    // double ("300.0", "0.1", "0.0001", "1e-05", "1.5e+20"), without the
    // detour through a double and its parsing.
    if (v == 0.0f)
    {
        out += std::signbit(v) ? "-0.0" : "0.0";
        return;
    }
    char sci[32];
    auto [sciEnd, ec] = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    if (ec != std::errc())
    {
        out += "0.0";
        return;
    }
    const char* p = sci;
    if (*p == '-')
    {
        out += '-';
        ++p;
    }
    char digits[16];
    int len = 0;
    for (; p < sciEnd && *p != 'e'; ++p)
        if (*p != '.') digits[len++] = *p;
    int exp10 = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), sciEnd, exp10);
    const int n = exp10 + 1;  // digits × 10^(n − len)
    constexpr int minExp = -4, maxExp = 15;
    if (len <= n && n <= maxExp)
    {
        out.append(digits, static_cast<size_t>(len));
        out.append(static_cast<size_t>(n - len), '0');
        out += ".0";
    }
    else if (0 < n && n <= maxExp)
    {
        out.append(digits, static_cast<size_t>(n));
        out += '.';
        out.append(digits + n, static_cast<size_t>(len - n));
    }
    else if (minExp < n && n <= 0)
    {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out.append(digits, static_cast<size_t>(len));
    }
    else
    {
        out += digits[0];
        if (len > 1)
        {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(len - 1));
        }
        int e = n - 1;
        out += e < 0 ? "e-" : "e+";
        e = e < 0 ? -e : e;
        if (e < 10) out += '0';
        out += std::to_string(e);
    }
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

void JsonRecordWriter::Components(const char* key, const float* values, const char* const* names, int count)
{
    Key(key);
    out += '{';
    for (int i = 0; i < count; ++i)
    {
        if (i) out += ',';
        out += '"';
        out += names[i];
        out += "\":";
        Number(key, values[i], names[i]);
    }
    out += '}';
}

void JsonRecordWriter::Field(const char* key, glm::vec3& v, FieldLimits)
{
    static const char* const names[] = {"x", "y", "z"};
    const float values[] = {v.x, v.y, v.z};
    Components(key, values, names, 3);
}

void JsonRecordWriter::Field(const char* key, glm::quat& v, FieldLimits)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    const float values[] = {v.x, v.y, v.z, v.w};
    Components(key, values, names, 4);
}
