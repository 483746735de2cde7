/*
 * Turns the orders JSON into a checked OrdersTuning. Load reads the file and hands its text to
 * Parse, which validates it through one AssetReader into a local copy. The reader's prefix names
 * the part being read, so it is set before each group of fields. The caller's struct changes only
 * when the whole text passes.
 */
#include "scene/OrdersTuning.h"

#include <set>

#include "platform/storage/AssetReader.h"
#include "platform/storage/Storage.h"

std::string OrdersTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/orders.json"; }

bool OrdersTuning::Parse(const std::string& text, OrdersTuning& out, std::string& why)
{
    using nlohmann::json;
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // and is refused below.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        why = "is not a JSON object";
        return false;
    }
    AssetReader r("", why);
    r.Only(j, {"orders", "addresses"});
    OrdersTuning t;
    if (const json* o = r.Object(j, "orders"))
    {
        r.prefix = "orders.";
        r.Only(*o, {"isStartOrders", "maximumOrders", "maximumItems", "minTime", "maxTime"});
        r.Bool(*o, "isStartOrders", t.isStartOrders);
        r.Int(*o, "maximumOrders", t.maximumOrders, 1, 50);
        r.Int(*o, "maximumItems", t.maximumItems, 2, 50);
        r.Number(*o, "minTime", t.minTime, 0.1, 3600);
        r.Number(*o, "maxTime", t.maxTime, 0.1, 3600);
        if (r.ok() && t.minTime > t.maxTime) r.Fail("minTime", "is above 'orders.maxTime'");
    }
    r.prefix.clear();
    const json* list = r.Array(j, "addresses", kMinimumAddresses);
    std::set<int> numbers;
    // A refused list is null and skips the loop; the first fault ends it.
    for (size_t i = 0; list && i < list->size() && r.ok(); ++i)
    {
        const json& a = (*list)[i];
        r.prefix = "addresses[" + std::to_string(i) + "].";
        r.Only(a, {"houseNo", "label", "lastNames", "dropOff"});
        Address address;
        r.Int(a, "houseNo", address.houseNo, 1, 999);
        // insert gives false in second for a number already in the set, so the later of two equal
        // houses is refused.
        if (r.ok() && !numbers.insert(address.houseNo).second)
            r.Fail("houseNo", "repeats house " + std::to_string(address.houseNo));
        r.Text(a, "label", address.label);
        if (const json* names = r.Array(a, "lastNames", 1))
            for (size_t n = 0; n < names->size() && r.ok(); ++n)
                r.TextEntry((*names)[n], "lastNames[" + std::to_string(n) + "]", address.lastNames.emplace_back());
        if (const json* d = r.Object(a, "dropOff"))
        {
            r.prefix += "dropOff.";
            r.Only(*d, {"x", "z"});
            r.Number(*d, "x", address.dropOff.x, -kRoadHalfLength, kRoadHalfLength);
            // With the road constants z may run from -13 to -7, and x above from -58 to 58.
            r.Number(*d, "z", address.dropOff.z, kRoadZ - kRoadHalfWidth, kRoadZ + kRoadHalfWidth);
            address.dropOff.y = 0.0f;
        }
        t.addresses.push_back(std::move(address));
    }
    // t may hold a half-read address here, so it is dropped before the move.
    if (!r.ok()) return false;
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
