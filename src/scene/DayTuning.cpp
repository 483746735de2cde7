/*
 * Reads the working day's tuning from JSON. Load takes a file and Parse takes text, but both
 * finish in Read, so the same fields and ranges apply to either.
 */
#include "scene/DayTuning.h"

#include "platform/storage/AssetReader.h"

std::string DayTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/day.json"; }

namespace
{
bool Read(const nlohmann::json& j, AssetReader& r, DayTuning& out)
{
    // Values are collected in a local copy, so a fault leaves the caller's tuning as it was.
    DayTuning t;
    r.Only(j, {"timeMultiplier", "fadeDuration", "innerUIFadeDuration", "timeBetweenFade"});
    r.Number(j, "timeMultiplier", t.timeMultiplier, 0.01, DayTuning::kMaxTimeMultiplier);
    r.Number(j, "fadeDuration", t.fadeDuration, 0.0, 10.0);
    r.Number(j, "innerUIFadeDuration", t.innerUIFadeDuration, 0.0, 10.0);
    r.Number(j, "timeBetweenFade", t.timeBetweenFade, 0.0, 10.0);
    if (!r.ok()) return false;
    out = t;
    return true;
}
}

bool DayTuning::Parse(const std::string& text, DayTuning& out, std::string& why)
{
    // With exceptions switched off, broken text gives a discarded value, which is tested before
    // the object check to choose the message.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        why = j.is_discarded() ? "is not valid JSON" : "is not an object";
        return false;
    }
    AssetReader r("", why);
    return Read(j, r, out);
}

bool DayTuning::Load(const std::string& file, DayTuning& out, std::string& error)
{
    std::optional<nlohmann::json> j = AssetReader::ReadObject(file, error);
    if (!j) return false;
    AssetReader r(AssetReader::FileName(file), error);
    return Read(*j, r, out);
}
