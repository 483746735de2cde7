/*
 * Reads checked values out of parsed JSON, with the caller's error string as the state that
 * decides whether reading goes on. Reads of named fields pass through Has, which settles a missing
 * field before the kind and range are tested, and the output is stored once the value has passed.
 * Fail words the faults of these reads. The reader holds a reference to the error string, so the
 * string must outlive it.
 */
#include "platform/storage/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/storage/Storage.h"

AssetReader::AssetReader(std::string fileName, std::string& error) : file(std::move(fileName)), error(error)
{
    // ReadObject may have left a fault in this same string; look at it before making a reader, or
    // it is wiped here.
    error.clear();
}

std::string AssetReader::FileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<AssetReader::json> AssetReader::ReadObject(const std::string& path, std::string& error)
{
    const std::optional<std::string> text = Storage::ReadText(path);
    if (!text)
    {
        error = FileName(path) + ": the file could not be read";
        return std::nullopt;
    }
    // The false turns exceptions off, so broken text comes back as a discarded value instead of a
    // throw.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        error = FileName(path) + ": is not a JSON object";
        return std::nullopt;
    }
    return j;
}

bool AssetReader::Has(const json& j, const char* name)
{
    if (!ok()) return false;
    if (j.is_object() && j.contains(name)) return true;
    Fail(name, "is missing");
    return false;
}

const AssetReader::json* AssetReader::Object(const json& j, const char* name)
{
    if (!Has(j, name)) return nullptr;
    if (!j[name].is_object()) return Fail(name, "is not an object"), nullptr;
    // Points into j, so it is valid only while j lives and this field stays in place. Has ran
    // first because [] on a const object needs the key to exist.
    return &j[name];
}

const AssetReader::json* AssetReader::Array(const json& j, const char* name, size_t least)
{
    if (!Has(j, name)) return nullptr;
    if (!j[name].is_array() || j[name].size() < least)
        return Fail(name, "must be a list of at least " + std::to_string(least)), nullptr;
    return &j[name];
}

void AssetReader::Only(const json& j, std::initializer_list<const char*> known)
{
    if (!ok() || !j.is_object()) return;
    for (const auto& [key, value] : j.items())
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            return Fail(key, "is not a known field");
}

void AssetReader::Bool(const json& j, const char* name, bool& out)
{
    if (!Has(j, name)) return;
    if (!j[name].is_boolean()) return Fail(name, "must be true or false");
    out = j[name].get<bool>();
}

void AssetReader::Number(const json& j, const char* name, float& out, double lo, double hi)
{
    double v = out;
    // The range is tested as a double before narrowing; a fault, new or old, leaves the float as
    // it was.
    Number(j, name, v, lo, hi);
    if (ok()) out = static_cast<float>(v);
}

void AssetReader::Number(const json& j, const char* name, double& out, double lo, double hi)
{
    if (!Has(j, name)) return;
    // A value of another kind becomes NAN, which the finite test below refuses, so one message
    // serves both a wrong kind and a wrong range.
    const double v = j[name].is_number() ? j[name].get<double>() : NAN;
    if (!std::isfinite(v) || v < lo || v > hi) return Fail(name, "must be a number from " + Num(lo) + " to " + Num(hi));
    out = v;
}

void AssetReader::Int(const json& j, const char* name, int& out, int lo, int hi)
{
    int64_t v = out;
    Int(j, name, v, lo, hi);
    if (ok()) out = static_cast<int>(v);
}

void AssetReader::Int(const json& j, const char* name, int64_t& out, int64_t lo, int64_t hi)
{
    if (!Has(j, name)) return;
    // A JSON 3.0 is a float to the parser and is refused here, though its value is whole.
    if (!j[name].is_number_integer() || j[name].get<int64_t>() < lo || j[name].get<int64_t>() > hi)
        return Fail(name, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = j[name].get<int64_t>();
}

void AssetReader::Text(const json& j, const char* name, std::string& out)
{
    if (!Has(j, name)) return;
    TextEntry(j[name], name, out);
}

void AssetReader::TextEntry(const json& j, const std::string& where, std::string& out)
{
    if (!ok()) return;
    if (!j.is_string() || j.get<std::string>().empty()) return Fail(where, "must be a text that is not empty");
    out = j.get<std::string>();
}

void AssetReader::Colour(const json& j, const char* name, unsigned& out)
{
    std::string s;
    Text(j, name, s);
    if (!ok()) return;
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return Fail(name, "must be a colour \"#RRGGBB\"");
    // Six hex digits are certain by now, so stoul can neither throw nor overflow: "#FF8000" gives
    // 0xFF8000, which is 16744448.
    out = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
}

void AssetReader::Point(const json& j, const std::string& where, glm::vec3& out)
{
    if (!ok()) return;
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return Fail(where, "must be [x, y, z] in metres");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

void AssetReader::Fail(const std::string& name, const std::string& why)
{
    if (!ok()) return;
    // With the prefix "walk.", a missing "speed" in tuning.json gives "tuning.json: field
    // 'walk.speed' is missing".
    error = (file.empty() ? "" : file + ": ") + "field '" + prefix + name + "' " + why;
}

std::string AssetReader::Num(double v)
{
    std::string s = json(v).dump();
    // dump writes a whole double as "10.0", which is shortened to "10"; "0.5" stays as it is.
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}
