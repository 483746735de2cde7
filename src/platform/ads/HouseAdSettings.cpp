/*
 * Turns a JSON object into house network settings, all or nothing. Values go into a local copy
 * that starts from the defaults and is moved to the caller only after the last check, so a failed
 * parse leaves `out` as it was. The reader shares `where` and `error` and carries the pass or fail
 * state from one read to the next.
 */
#include "platform/ads/HouseAdSettings.h"

#include "platform/storage/AssetReader.h"

bool HouseAdSettings::Parse(const nlohmann::json& json, const std::string& where, HouseAdSettings& out,
                            std::string& error)
{
    HouseAdSettings s;
    AssetReader r(where, error);
    if (!json.is_object())
    {
        error = where + ": is not an object";
        return false;
    }
    r.Number(json, "initSeconds", s.initSeconds, 0, 60);
    r.Number(json, "loadSeconds", s.loadSeconds, 0, 60);
    r.Number(json, "fillRate", s.fillRate, 0, 1);
    r.Number(json, "loadFailureRate", s.loadFailureRate, 0, 1);
    r.Number(json, "showFailureRate", s.showFailureRate, 0, 1);
    r.Number(json, "closeDelaySeconds", s.closeDelaySeconds, 0, 60);
    r.Number(json, "rewardSeconds", s.rewardSeconds, 0, 120);
    r.Int(json, "paidMicros", s.paidMicros, 0, 1000000000);
    r.Text(json, "currencyCode", s.currencyCode);
    r.Text(json, "rewardType", s.rewardType);
    r.Number(json, "rewardAmount", s.rewardAmount, 0, 1e9);
    const nlohmann::json* creatives = r.Array(json, "creatives", 0);
    // The list pointer may be null, so it is tested before its size. The loop also ends at the
    // first fault.
    for (size_t i = 0; creatives && i < creatives->size() && r.ok(); ++i)
    {
        const nlohmann::json& c = (*creatives)[i];
        // Puts the entry's index before the field name, so the third creative is reported under
        // "creatives[2].".
        r.prefix = "creatives[" + std::to_string(i) + "].";
        HouseCreative hc;
        r.Text(c, "format", hc.format);
        r.Text(c, "title", hc.title);
        r.Text(c, "body", hc.body);
        // The reader's state is tested first, so a format that could not be read is not reported
        // again as a wrong value.
        if (r.ok() && hc.format != "banner" && hc.format != "rectangle" && hc.format != "interstitial" &&
            hc.format != "rewarded")
            r.Fail("format", "must be banner, rectangle, interstitial or rewarded, not '" + hc.format + "'");
        s.creatives.push_back(std::move(hc));
    }
    if (!r.ok()) return false;
    // Each format needs at least one creative, and duplicates are fine. A list with only banner
    // and rectangle entries stops at "interstitial"; an empty one stops at "banner".
    for (const char* f : {"banner", "rectangle", "interstitial", "rewarded"})
    {
        bool found = false;
        for (const HouseCreative& c : s.creatives) found = found || c.format == f;
        if (!found)
        {
            error = where + ": field 'creatives' has no " + std::string(f) + " creative";
            return false;
        }
    }
    out = std::move(s);
    return true;
}
