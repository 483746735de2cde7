/*
 * Keeps integer settings in a map in memory and mirrors them to a JSON file. GetInt, HasKey and
 * SetInt all go through Current, which calls LoadFrom when nothing is loaded or the data folder's
 * path has changed. SetInt rewrites the whole file, and Reload only clears the loaded flag.
 */
#include "platform/storage/StoredSettings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace
{
// Reads the settings text; false with a reason when it is not an object of integers.
bool ParseSettings(const std::string& text, std::map<std::string, int>& out, std::string& why)
{
    // Text that is empty or all whitespace counts as no settings; the JSON parser would reject it
    // and the file would be moved aside as damaged.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded())
    {
        why = "it is not valid JSON";
        return false;
    }
    if (!j.is_object())
    {
        why = "its root is not an object";
        return false;
    }
    for (auto& [key, v] : j.items())
    {
        bool integral = v.is_number_integer() || v.is_number_unsigned();
        if (!integral && v.is_number_float())
        {
            double d = v.get<double>();
            // A float without a fraction is accepted: 3.0 passes, 3.5 is refused.
            integral = std::isfinite(d) && d == std::floor(d);
        }
        if (!integral)
        {
            why = "key '" + key + "' does not hold an integer";
            return false;
        }
        // Compared as a double before the narrowing cast, so 2147483648 is refused here and
        // doesn't become some other int.
        double d = v.get<double>();
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        {
            why = "key '" + key + "' is out of range";
            return false;
        }
        out[key] = static_cast<int>(v.get<long long>());
    }
    return true;
}
}

StoredSettings::Cache& StoredSettings::Instance()
{
    static Cache cache;
    return cache;
}

StoredSettings::Cache& StoredSettings::Current()
{
    Cache& cache = Instance();
    std::string path = FilePath();
    if (!cache.loaded || cache.path != path) LoadFrom(cache, path);
    return cache;
}

void StoredSettings::LoadFrom(Cache& c, const std::string& path)
{
    c.path = path;
    // Set before the read, so a missing or damaged file isn't tried again on every lookup.
    c.loaded = true;
    c.values.clear();
    auto text = Storage::ReadText(path);
    if (!text) return;
    // A local map, because ParseSettings can fail halfway with earlier keys already stored.
    std::map<std::string, int> values;
    std::string why;
    if (ParseSettings(*text, values, why))
    {
        c.values = std::move(values);
        return;
    }
    std::string error;
    auto aside = Storage::MoveAside(path, &error);
    Log::Error("Stored settings file '" + path + "' is damaged (" + why + "); " +
               (aside ? "kept as '" + *aside + "'" : "could not be moved aside: " + error) +
               "; starting with no stored settings");
}

std::string StoredSettings::FilePath() { return Storage::DataFolder() + "/StoredSettings.json"; }

int StoredSettings::GetInt(const std::string& key, int defaultValue)
{
    Cache& c = Current();
    auto it = c.values.find(key);
    return it == c.values.end() ? defaultValue : it->second;
}

bool StoredSettings::HasKey(const std::string& key) { return Current().values.count(key) != 0; }

StorageResult StoredSettings::SetInt(const std::string& key, int value)
{
    Cache& c = Current();
    // The cache changes before the write, so after a failed write GetInt still returns the new
    // value until the file is read again.
    c.values[key] = value;
    if (auto made = Storage::CreateFolder(Storage::DataFolder()); !made)
    {
        Log::Error("Stored settings not written: " + made.error);
        return made;
    }
    StorageResult r = Storage::WriteText(c.path, Text(c.values));
    if (!r) Log::Error("Stored settings not written: " + r.error);
    return r;
}

bool StoredSettings::Parse(const std::string& text, std::map<std::string, int>& out, std::string& why)
{
    return ParseSettings(text, out, why);
}

std::string StoredSettings::Text(const std::map<std::string, int>& values)
{
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    // The replace handler swaps invalid UTF-8 in a key for U+FFFD, where the default handler would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void StoredSettings::Reload()
{
    Instance().loaded = false;
}
