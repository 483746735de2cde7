#include "platform/ads/HouseAdSettings.h"

#include <nlohmann/json.hpp>

namespace
{
class Reader
{
public:
    Reader(const nlohmann::json& j, const std::string& where, std::string& error) : j(j), where(where), error(error) {}

    void Number(const char* name, double& out, double lo, double hi)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_number())
            Fail(name, "is missing or not a number");
        else if (double v = j[name].get<double>(); v < lo || v > hi)
            Fail(name, "must be from " + Text(lo) + " to " + Text(hi));
        else
            out = v;
    }
    void Whole(const char* name, int64_t& out, int64_t lo, int64_t hi)
    {
        double d = 0;
        Number(name, d, static_cast<double>(lo), static_cast<double>(hi));
        if (error.empty()) out = static_cast<int64_t>(d);
    }
    void String(const char* name, std::string& out)
    {
        if (!error.empty()) return;
        if (!j.contains(name) || !j[name].is_string() || j[name].get<std::string>().empty())
            Fail(name, "is missing or not a text");
        else
            out = j[name].get<std::string>();
    }
    void Fail(const std::string& name, const std::string& why) { error = where + ": field '" + name + "' " + why; }

private:
    static std::string Text(double v)
    {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const nlohmann::json& j;
    std::string where;
    std::string& error;
};
}

bool HouseAdSettings::Parse(const nlohmann::json& json, const std::string& where, HouseAdSettings& out,
                            std::string& error)
{
    error.clear();
    if (!json.is_object())
    {
        error = where + ": is not an object";
        return false;
    }
    HouseAdSettings s;
    Reader r(json, where, error);
    r.Number("initSeconds", s.initSeconds, 0, 60);
    r.Number("loadSeconds", s.loadSeconds, 0, 60);
    r.Number("fillRate", s.fillRate, 0, 1);
    r.Number("loadFailureRate", s.loadFailureRate, 0, 1);
    r.Number("showFailureRate", s.showFailureRate, 0, 1);
    r.Number("closeDelaySeconds", s.closeDelaySeconds, 0, 60);
    r.Number("rewardSeconds", s.rewardSeconds, 0, 120);
    r.Whole("paidMicros", s.paidMicros, 0, 1000000000);
    r.String("currencyCode", s.currencyCode);
    r.String("rewardType", s.rewardType);
    r.Number("rewardAmount", s.rewardAmount, 0, 1e9);
    if (!error.empty()) return false;
    if (!json.contains("creatives") || !json["creatives"].is_array())
    {
        r.Fail("creatives", "is missing or not a list");
        return false;
    }
    for (size_t i = 0; i < json["creatives"].size(); ++i)
    {
        const nlohmann::json& c = json["creatives"][i];
        const std::string at = where + ": creatives[" + std::to_string(i) + "]";
        if (!c.is_object())
        {
            error = at + " is not an object";
            return false;
        }
        HouseCreative hc;
        Reader cr(c, at, error);
        cr.String("format", hc.format);
        cr.String("title", hc.title);
        cr.String("body", hc.body);
        if (!error.empty()) return false;
        if (hc.format != "banner" && hc.format != "rectangle" && hc.format != "interstitial" && hc.format != "rewarded")
        {
            cr.Fail("format", "must be banner, rectangle, interstitial or rewarded, not '" + hc.format + "'");
            return false;
        }
        s.creatives.push_back(std::move(hc));
    }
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
