#include "scene/DayTuning.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"

std::string DayTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/day.json"; }

bool DayTuning::Parse(const std::string& text, DayTuning& out, std::string& why)
{
    using nlohmann::json;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        why = j.is_discarded() ? "is not valid JSON" : "is not an object";
        return false;
    }
    struct Field
    {
        const char* name;
        double lo, hi;
        float* out;
    };
    DayTuning t;
    const Field fields[] = {{"timeMultiplier", 0.01, kMaxTimeMultiplier, &t.timeMultiplier},
                            {"fadeDuration", 0.0, 10.0, &t.fadeDuration},
                            {"innerUIFadeDuration", 0.0, 10.0, &t.innerUIFadeDuration},
                            {"timeBetweenFade", 0.0, 10.0, &t.timeBetweenFade}};
    std::set<std::string> known;
    for (const Field& f : fields) known.insert(f.name);
    for (const auto& [k, v] : j.items())
        if (!known.contains(k))
        {
            why = "field '" + k + "' is not a known field";
            return false;
        }
    for (const Field& f : fields)
    {
        auto it = j.find(f.name);
        if (it == j.end())
        {
            why = std::string("field '") + f.name + "' is missing";
            return false;
        }
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < f.lo || it->get<double>() > f.hi)
        {
            why = std::string("field '") + f.name + "' must be a number from " + json(f.lo).dump() + " to " +
                  json(f.hi).dump();
            return false;
        }
        *f.out = it->get<float>();
    }
    out = t;
    return true;
}

bool DayTuning::Load(const std::string& file, DayTuning& out, std::string& error)
{
    std::optional<std::string> text = Storage::ReadText(file);
    if (!text)
    {
        error = file + ": cannot be read";
        return false;
    }
    std::string why;
    if (Parse(*text, out, why)) return true;
    error = file + ": " + why;
    return false;
}
