#include "scene/FrontEndTuning.h"

#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "platform/storage/Storage.h"

std::string FrontEndTuning::DefaultFile() { return Assets::Path("frontend.json"); }

bool FrontEndTuning::Load(const std::string& file, FrontEndTuning& out, std::string& error)
{
    const auto text = Storage::ReadText(file);
    if (!text)
    {
        error = file + ": cannot be read";
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object())
    {
        error = file + ": is not a JSON object";
        return false;
    }
    auto number = [&](const char* section, const char* name, float& v, float lo, float hi) {
        if (!error.empty()) return;
        const std::string field = std::string(section) + "." + name;
        if (!j.contains(section) || !j[section].is_object() || !j[section].contains(name) || !j[section][name].is_number())
        {
            error = file + ": field '" + field + "' is missing or not a number";
            return;
        }
        const double d = j[section][name].get<double>();
        if (d < lo || d > hi)
        {
            error = file + ": field '" + field + "' must be from " + std::to_string(lo) + " to " + std::to_string(hi);
            return;
        }
        v = static_cast<float>(d);
    };
    error.clear();
    number("loading", "progressAnimationMultiplier", out.progressAnimationMultiplier, 0.0f, 3.0f);
    number("loading", "startLoadingTime", out.startLoadingTime, 0.0f, 10.0f);
    number("start", "waitDuration", out.waitDuration, 0.0f, 10.0f);
    number("start", "fadeDuration", out.fadeDuration, 0.0f, 10.0f);
    number("quit", "tweenDuration", out.tweenDuration, 0.0f, 3.0f);
    return error.empty();
}
