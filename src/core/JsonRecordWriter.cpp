/*
 * Appends a record to a JSON text while its Visit calls Field for each member. A Field writes its
 * key first and then a value that the reader will accept, clamping numbers to their limits and
 * noting each change in the problem list. Nested writers point back to their parent, and that
 * chain is walked only when a problem needs a path. Floats are laid out by hand from their
 * shortest digits, so no JSON tree is built for the record.
 */
#include "core/JsonRecordWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

double JsonRecordWriter::ShortestDouble(float f)
{
    char buf[64];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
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
        // Negative zero also equals 0.0f, so the sign bit decides whether the minus is kept.
        out += std::signbit(v) ? "-0.0" : "0.0";
        return;
    }
    // Scientific form gives the digits and the exponent separately: 12.5 comes out as "1.25e+01",
    // which leaves digits "125" and an exponent of 1.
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
    // A plus sign is stepped over because from_chars does not accept one; a minus is part of the
    // number it reads.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), sciEnd, exp10);
    const int n = exp10 + 1;  // digits × 10^(n − len)
    constexpr int minExp = -4, maxExp = 15;
    // n is the position of the decimal point within the digits. For 300 the digits are "3" and n
    // is 3, so two zeros are added to give "300.0".
    if (len <= n && n <= maxExp)
    {
        out.append(digits, static_cast<size_t>(len));
        out.append(static_cast<size_t>(n - len), '0');
        out += ".0";
    }
    else if (0 < n && n <= maxExp)
    {
        // The point falls inside the digits: "125" with n = 2 gives "12.5".
        out.append(digits, static_cast<size_t>(n));
        out += '.';
        out.append(digits + n, static_cast<size_t>(len - n));
    }
    else if (minExp < n && n <= 0)
    {
        // The value is below one: 0.0001 has digit "1" and n = -3, so three zeros go in after the
        // point.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out.append(digits, static_cast<size_t>(len));
    }
    else
    {
        // Too large or too small for plain notation: 1.5e20 has digits "15" and n = 21, written as
        // "1.5e+20".
        out += digits[0];
        if (len > 1)
        {
            out += '.';
            out.append(digits + 1, static_cast<size_t>(len - 1));
        }
        int e = n - 1;
        out += e < 0 ? "e-" : "e+";
        e = e < 0 ? -e : e;
        // Pads the exponent to at least two digits, as in "1e-05".
        if (e < 10) out += '0';
        out += std::to_string(e);
    }
}

void JsonRecordWriter::AppendString(std::string& out, const std::string& v)
{
    // The library's default handler throws on invalid UTF-8, so one bad text would stop the whole
    // record from being written.
    out += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Each Field calls this exactly once before its value, which keeps the commas right. The key is
// not escaped, so it must need no escaping.
void JsonRecordWriter::Key(const char* key)
{
    if (!first) out += ',';
    first = false;
    out += '"';
    out += key;
    out += "\":";
}

// Builds the path from the root down by recursion. The root has no parent and adds nothing; an
// index of -1 marks an object that is not a list element.
std::string JsonRecordWriter::Path() const
{
    if (!parent) return "";
    std::string p = parent->Path();
    if (!p.empty()) p += '.';
    p += name;
    if (index >= 0) p += "[" + std::to_string(index) + "]";
    return p;
}

std::string JsonRecordWriter::FieldPath(const char* key, const char* part) const
{
    std::string where = Path();
    if (!where.empty()) where += '.';
    where += key;
    if (part) where += std::string(".") + part;
    return where;
}

void JsonRecordWriter::Number(const char* key, float v, FieldLimits limits, const char* part)
{
    // JSON has no notation for NaN or infinity. This check comes first because NaN would pass the
    // range comparison below.
    if (!std::isfinite(v))
    {
        problems.push_back("field '" + FieldPath(key, part) + "' is not a finite number; written as 0");
        out += "0.0";
        return;
    }
    if (v < limits.min || v > limits.max)
    {
        const float kept = static_cast<float>(v < limits.min ? limits.min : limits.max);
        problems.push_back(fmt::format("field '{}' is {:g}, outside {:g} to {:g}; written as {:g}", FieldPath(key, part),
                                       v, limits.min, limits.max, kept));
        v = kept;
    }
    AppendNumber(out, v);
}

void JsonRecordWriter::Field(const char* key, bool& v, FieldLimits)
{
    Key(key);
    out += v ? "true" : "false";
}

void JsonRecordWriter::Field(const char* key, int& v, FieldLimits limits)
{
    Key(key);
    // The clamp works on a copy, since v refers to the record's own field and writing must not
    // alter it.
    int kept = v;
    if (kept < limits.min || kept > limits.max)
    {
        kept = static_cast<int>(kept < limits.min ? limits.min : limits.max);
        problems.push_back(fmt::format("field '{}' is {}, outside {:g} to {:g}; written as {}", FieldPath(key, nullptr), v,
                                       limits.min, limits.max, kept));
    }
    // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, kept);
    (void)ec;
    out.append(buf, end);
}

void JsonRecordWriter::Field(const char* key, std::string& v, FieldLimits)
{
    Key(key);
    AppendString(out, v);
}

void JsonRecordWriter::Field(const char* key, float& v, FieldLimits limits)
{
    Key(key);
    Number(key, v, limits);
}

void JsonRecordWriter::Components(const char* key, const float* values, const char* const* names, int count,
                                  FieldLimits limits)
{
    Key(key);
    out += '{';
    for (int i = 0; i < count; ++i)
    {
        if (i) out += ',';
        out += '"';
        out += names[i];
        out += "\":";
        // Each part is checked and reported on its own, so one bad y costs only y and is named as
        // such in the path.
        Number(key, values[i], limits, names[i]);
    }
    out += '}';
}

void JsonRecordWriter::Field(const char* key, glm::vec3& v, FieldLimits limits)
{
    static const char* const names[] = {"x", "y", "z"};
    const float values[] = {v.x, v.y, v.z};
    Components(key, values, names, 3, limits);
}

void JsonRecordWriter::Field(const char* key, glm::quat& v, FieldLimits limits)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    const float values[] = {v.x, v.y, v.z, v.w};
    Components(key, values, names, 4, limits);
}
