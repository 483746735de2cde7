#include "scene/OrdersTuning.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"

namespace
{
using nlohmann::json;

/// Checks an object against its known keys; false with the first unknown or missing one.
bool Keys(const json& j, const std::string& at, const std::set<std::string>& known, std::string& why)
{
    if (!j.is_object())
    {
        why = "field '" + at + "' is not an object";
        return false;
    }
    for (const auto& [k, v] : j.items())
        if (!known.contains(k))
        {
            why = "field '" + at + (at.empty() ? "" : ".") + k + "' is not a known field";
            return false;
        }
    for (const std::string& k : known)
        if (!j.contains(k))
        {
            why = "field '" + at + (at.empty() ? "" : ".") + k + "' is missing";
            return false;
        }
    return true;
}

bool Number(const json& j, const std::string& at, double lo, double hi, double& out, std::string& why)
{
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < lo || j.get<double>() > hi)
    {
        why = "field '" + at + "' must be a number from " + json(lo).dump() + " to " + json(hi).dump();
        return false;
    }
    out = j.get<double>();
    return true;
}

bool Whole(const json& j, const std::string& at, int lo, int hi, int& out, std::string& why)
{
    if (!j.is_number_integer() || j.get<long long>() < lo || j.get<long long>() > hi)
    {
        why = "field '" + at + "' must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = j.get<int>();
    return true;
}

bool Words(const json& j, const std::string& at, std::string& out, std::string& why)
{
    if (!j.is_string() || j.get<std::string>().empty())
    {
        why = "field '" + at + "' must be a text that is not empty";
        return false;
    }
    out = j.get<std::string>();
    return true;
}
}

std::string OrdersTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/orders.json"; }

bool OrdersTuning::Parse(const std::string& text, OrdersTuning& out, std::string& why)
{
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded())
    {
        why = "is not valid JSON";
        return false;
    }
    if (!Keys(j, "", {"orders", "addresses"}, why)) return false;
    const json& o = j["orders"];
    if (!Keys(o, "orders", {"isStartOrders", "maximumOrders", "maximumItems", "minTime", "maxTime"}, why)) return false;
    OrdersTuning t;
    if (!o["isStartOrders"].is_boolean())
    {
        why = "field 'orders.isStartOrders' must be true or false";
        return false;
    }
    t.isStartOrders = o["isStartOrders"].get<bool>();
    double minTime = 0, maxTime = 0;
    if (!Whole(o["maximumOrders"], "orders.maximumOrders", 1, 50, t.maximumOrders, why) ||
        !Whole(o["maximumItems"], "orders.maximumItems", 2, 50, t.maximumItems, why) ||
        !Number(o["minTime"], "orders.minTime", 0.1, 3600, minTime, why) ||
        !Number(o["maxTime"], "orders.maxTime", 0.1, 3600, maxTime, why))
        return false;
    if (minTime > maxTime)
    {
        why = "field 'orders.minTime' is above 'orders.maxTime'";
        return false;
    }
    t.minTime = static_cast<float>(minTime);
    t.maxTime = static_cast<float>(maxTime);
    const json& list = j["addresses"];
    if (!list.is_array() || static_cast<int>(list.size()) < kMinimumAddresses)
    {
        why = "field 'addresses' needs at least " + std::to_string(kMinimumAddresses) + " addresses";
        return false;
    }
    std::set<int> numbers;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const std::string at = "addresses[" + std::to_string(i) + "]";
        const json& a = list[i];
        if (!Keys(a, at, {"houseNo", "label", "lastNames", "dropOff"}, why)) return false;
        Address address;
        if (!Whole(a["houseNo"], at + ".houseNo", 1, 999, address.houseNo, why)) return false;
        if (!numbers.insert(address.houseNo).second)
        {
            why = "field '" + at + ".houseNo' repeats house " + std::to_string(address.houseNo);
            return false;
        }
        if (!Words(a["label"], at + ".label", address.label, why)) return false;
        const json& names = a["lastNames"];
        if (!names.is_array() || names.empty())
        {
            why = "field '" + at + ".lastNames' needs at least one name";
            return false;
        }
        for (size_t n = 0; n < names.size(); ++n)
        {
            std::string name;
            if (!Words(names[n], at + ".lastNames[" + std::to_string(n) + "]", name, why)) return false;
            address.lastNames.push_back(name);
        }
        const json& d = a["dropOff"];
        if (!Keys(d, at + ".dropOff", {"x", "z"}, why)) return false;
        double x = 0, z = 0;
        if (!Number(d["x"], at + ".dropOff.x", -kRoadHalfLength, kRoadHalfLength, x, why) ||
            !Number(d["z"], at + ".dropOff.z", kRoadZ - kRoadHalfWidth, kRoadZ + kRoadHalfWidth, z, why))
            return false;
        address.dropOff = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
        t.addresses.push_back(std::move(address));
    }
    out = std::move(t);
    return true;
}

bool OrdersTuning::Load(const std::string& file, OrdersTuning& out, std::string& error)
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
