/*
 * Turns JSON values into record fields while a record's Visit calls Field once per member. Each
 * Field looks its key up through Take, checks the type and limits, and writes the target only when
 * it has a usable value. Faults that cost one field go to the report through Problem, while Break
 * marks the whole record as fallen. CheckUnknown has to run after the visit, because it relies on
 * the names and the count that Take gathered.
 */
#include "core/JsonRecordReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <fmt/format.h>

namespace
{
std::string Range(FieldLimits l) { return fmt::format("{:g} to {:g}", l.min, l.max); }
}

const nlohmann::json* JsonRecordReader::Take(const char* name)
{
    // Only the pointer is kept, so the name must outlive the reader, as a string literal does.
    seen.push_back(name);
    auto it = object.find(name);
    if (it == object.end())
    {
        report.missingKeys.push_back(Join(name));
        return nullptr;
    }
    ++found;
    return &*it;
}

void JsonRecordReader::Problem(const std::string& fullName, const std::string& what)
{
    report.problems.push_back("field '" + fullName + "' " + what);
}

void JsonRecordReader::Break(const std::string& fullName, const std::string& what)
{
    // The first reason wins. A non-empty text is also the signal that makes FromJson return false,
    // although the remaining fields are still visited.
    if (broken.empty()) broken = "field '" + fullName + "' " + what;
}

void JsonRecordReader::CheckUnknown()
{
    // With keys a, b and x in the file and a, b and c asked for, found is 2 and the size is 3, so
    // the scan runs and lists x; Take has already listed c as missing. The shortcut needs each
    // name to be asked for only once.
    if (object.size() == found) return;  // every key was asked for (keys are unique)
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        const std::string& key = it.key();
        if (std::none_of(seen.begin(), seen.end(), [&key](const char* s) { return key == s; }))
            report.unknownKeys.push_back(Join(key));
    }
}

void JsonRecordReader::Field(const char* name, bool& v, FieldLimits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    // Numbers are not converted: a 0 or 1 in the file counts as the wrong type.
    if (!j->is_boolean()) return Problem(Join(name), "is not true or false; the default is kept");
    v = j->get<bool>();
}

// Accepts whole numbers in either notation, so 3.0 reads as 3 while 3.5 is refused. An unusable
// essential value fells the record; otherwise the field keeps its default or is moved to the
// nearest end of the range.
void JsonRecordReader::Field(const char* name, int& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    auto unusable = [&](const std::string& what) {
        if (limits.essential) return Break(Join(name), what);
        Problem(Join(name), what + "; the default is kept");
    };
    double d;
    if (j->is_number_integer() || j->is_number_unsigned())
        d = j->get<double>();
    else if (j->is_number_float() && std::isfinite(j->get<double>()) && j->get<double>() == std::floor(j->get<double>()))
        d = j->get<double>();
    else
        return unusable("is not a whole number");
    // The limits are narrowed to what an int can hold, which keeps the casts below defined even
    // for very wide limits.
    const double lo = std::max(limits.min, static_cast<double>(std::numeric_limits<int>::min()));
    const double hi = std::min(limits.max, static_cast<double>(std::numeric_limits<int>::max()));
    if (d < lo || d > hi)
    {
        const std::string what = fmt::format("is {:g}, outside {}", d, Range(limits));
        if (limits.essential) return Break(Join(name), what);
        // Rounds inwards so that the result stays within fractional limits: with 0.5 to 9.5, a 12
        // becomes 9 and a -3 becomes 1.
        const int kept = static_cast<int>(d < lo ? std::ceil(lo) : std::floor(hi));
        Problem(Join(name), what + fmt::format("; read as {}", kept));
        v = kept;
        return;
    }
    v = static_cast<int>(d);
}

bool JsonRecordReader::ReadNumber(const nlohmann::json& j, const std::string& fullName, FieldLimits limits, float& out)
{
    if (!j.is_number())
    {
        Problem(fullName, "is not a number; the default is kept");
        return false;
    }
    const double d = j.get<double>();
    // NaN compares false with both bounds and would slip through the range check; an infinity is
    // caught there and becomes the nearest end.
    if (std::isnan(d))
    {
        Problem(fullName, "is not a number; the default is kept");
        return false;
    }
    // Without the float's own bounds, a file value of 1e39 under wider limits would overflow the
    // cast; here it becomes the largest float, about 3.4e38.
    const double lo = std::max(limits.min, static_cast<double>(std::numeric_limits<float>::lowest()));
    const double hi = std::min(limits.max, static_cast<double>(std::numeric_limits<float>::max()));
    if (d < lo || d > hi)
    {
        const float kept = static_cast<float>(d < lo ? lo : hi);
        Problem(fullName, fmt::format("is {:g}, outside {}; read as {:g}", d, Range(limits), kept));
        out = kept;
        return true;
    }
    out = static_cast<float>(d);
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
    if (!j->is_string()) return Problem(Join(name), "is not a text; the default is kept");
    v = j->get<std::string>();
}

namespace
{
/// Reads the named number parts of a vector or rotation object.
template <size_t N>
void Parts(const nlohmann::json& j, const std::string& n, const char* const (&names)[N], float* values,
           JsonRecordReport& report, const std::function<bool(const nlohmann::json&, const std::string&, float&)>& read)
{
    // The values arrive holding the current parts, and a missing or unusable part keeps its own.
    // Reading {"x":1} over (5, 6, 7) gives (1, 6, 7) and lists y and z as missing.
    for (size_t i = 0; i < N; ++i)
    {
        auto it = j.find(names[i]);
        if (it == j.end())
            report.missingKeys.push_back(n + "." + names[i]);
        else
        {
            float f;
            if (read(*it, n + "." + names[i], f)) values[i] = f;
        }
    }
    // Parts are read without a nested reader, so extra keys must be looked for here; CheckUnknown
    // sees only the outer object.
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        const std::string& key = it.key();
        if (std::none_of(std::begin(names), std::end(names), [&key](const char* s) { return key == s; }))
            report.unknownKeys.push_back(n + "." + key);
    }
}
}

void JsonRecordReader::Field(const char* name, glm::vec3& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    const std::string n = Join(name);
    if (!j->is_object()) return Problem(n, "is not an object with x, y, z; the default is kept");
    static const char* const names[] = {"x", "y", "z"};
    float values[3] = {v.x, v.y, v.z};
    Parts(*j, n, names, values, report,
          [&](const nlohmann::json& p, const std::string& full, float& out) { return ReadNumber(p, full, limits, out); });
    v = glm::vec3(values[0], values[1], values[2]);
}

void JsonRecordReader::Field(const char* name, glm::quat& v, FieldLimits limits)
{
    const nlohmann::json* j = Take(name);
    if (!j) return;
    const std::string n = Join(name);
    if (!j->is_object()) return Problem(n, "is not an object with x, y, z, w; the default is kept");
    static const char* const names[] = {"x", "y", "z", "w"};
    float values[4] = {v.x, v.y, v.z, v.w};
    Parts(*j, n, names, values, report,
          [&](const nlohmann::json& p, const std::string& full, float& out) { return ReadNumber(p, full, limits, out); });
    // Assigned by member name because the usual glm constructor takes w first, unlike the order of
    // the names here.
    v.x = values[0];
    v.y = values[1];
    v.z = values[2];
    v.w = values[3];
}
