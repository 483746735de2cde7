/*
 * Turns the JSON tuning file into a checked BuyingTuning. The text is parsed and read by
 * JsonRecordReader into structs shaped like the file, whose Visit methods give each field its key
 * and, for numbers, its limits. Load then checks the rules that span several fields, translates
 * axis names into enum values and copies everything into the runtime types. The result is assigned
 * only after the last check, so a failed load leaves the caller's `out` as it was and puts the
 * reason in `error`.
 */
#include "scene/BuyingTuning.h"

#include <nlohmann/json.hpp>

#include "core/JsonRecordReader.h"
#include "platform/scene/EnumNames.h"
#include "platform/storage/Storage.h"

namespace
{
struct PointAsset
{
    glm::vec3 p{0.0f};
    template <class V>
    void Visit(V& v)
    {
        v.Field("x", p.x, FieldLimits{-50, 50});
        v.Field("y", p.y, FieldLimits{-5, 5});
        v.Field("z", p.z, FieldLimits{-50, 50});
    }
};

struct DeliveryAsset
{
    float spawnInterval = 0.25f;
    int startPoint = 0;
    std::vector<PointAsset> points;
    template <class V>
    void Visit(V& v)
    {
        v.Field("spawnInterval", spawnInterval, FieldLimits{0.01, 10});
        v.Field("startPoint", startPoint, FieldLimits{0, 100});
        v.Field("points", points);
    }
};

struct WallAsset
{
    std::string wallName, transformAxis = "ChangeX";
    float expansionRate = 0, startPoint = 0, endPoint = 0;
    template <class V>
    void Visit(V& v)
    {
        v.Field("wallName", wallName);
        v.Field("expansionRate", expansionRate, FieldLimits{0.1, 20});
        v.Field("startPoint", startPoint, FieldLimits{-100, 100});
        v.Field("endPoint", endPoint, FieldLimits{-100, 100});
        v.Field("transformAxis", transformAxis);
    }
};

struct TierAsset
{
    std::string expansionName, wallAxisChange = "ChangeX";
    float expansionPrice = 0;
    template <class V>
    void Visit(V& v)
    {
        v.Field("expansionName", expansionName);
        v.Field("expansionPrice", expansionPrice, FieldLimits{0, 1e7});
        v.Field("wallAxisChange", wallAxisChange);
    }
};

struct ExpansionAsset
{
    int expansionLimit = 1;
    float wallSmoothing = 1.0f;
    std::vector<WallAsset> walls;
    std::vector<TierAsset> tiers;
    template <class V>
    void Visit(V& v)
    {
        v.Field("expansionLimit", expansionLimit, FieldLimits{1, 100});
        v.Field("wallSmoothing", wallSmoothing, FieldLimits{0, 30});
        v.Field("walls", walls);
        v.Field("tiers", tiers);
    }
};

struct FileAsset
{
    DeliveryAsset delivery;
    ExpansionAsset expansion;
    template <class V>
    void Visit(V& v)
    {
        v.Field("delivery", delivery);
        v.Field("expansion", expansion);
    }
};

// An unknown name returns false and leaves `out` alone; Load turns that into an error naming the
// list entry, which this helper does not know.
bool Axis(const std::string& text, WallAxisChange& out)
{
    auto v = EnumFromName<WallAxisChange>(text);
    if (!v) return false;
    out = *v;
    return true;
}
}

std::string BuyingTuning::DefaultFile() { return std::string(PR_SOURCE_DIR) + "/assets/buying.json"; }

bool BuyingTuning::Load(const std::string& file, BuyingTuning& out, std::string& error)
{
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    std::optional<std::string> text = Storage::ReadText(file);
    if (!text) return fail("cannot be read");
    // With exceptions switched off, malformed text comes back as a discarded value, so it is
    // reported through `error` like the other faults.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return fail("is not valid JSON");
    FileAsset a;
    std::string why;
    if (!JsonRecordReader::FromJson(j, a, why, true)) return fail(why);
    if (a.delivery.points.empty()) return fail("field 'delivery.points' needs at least one point");
    // The index counts from 0, so four points allow 0 to 3. The field's own limit of 100 knows
    // nothing of the list's length, which is why it is compared here.
    if (a.delivery.startPoint >= static_cast<int>(a.delivery.points.size()))
        return fail("field 'delivery.startPoint' is not one of the points");
    if (a.expansion.walls.size() != 2) return fail("field 'expansion.walls' needs exactly two walls (x wall first)");
    // The shop's first size counts towards the limit but is not bought: a limit of 4 needs three
    // tiers, and a limit of 1 needs none. Surplus tiers are accepted and kept.
    if (static_cast<int>(a.expansion.tiers.size()) < a.expansion.expansionLimit - 1)
        return fail("field 'expansion.tiers' needs " + std::to_string(a.expansion.expansionLimit - 1) +
                    " tiers for expansionLimit " + std::to_string(a.expansion.expansionLimit));
    BuyingTuning t;
    t.spawnInterval = a.delivery.spawnInterval;
    t.startPoint = a.delivery.startPoint;
    for (const PointAsset& p : a.delivery.points) t.points.push_back(p.p);
    t.expansionLimit = a.expansion.expansionLimit;
    t.wallSmoothing = a.expansion.wallSmoothing;
    // The order of the file is kept, because ComputerScene::Build pairs walls with scene objects
    // by position: index 0 with WallA, index 1 with WallB.
    for (size_t i = 0; i < a.expansion.walls.size(); ++i)
    {
        const WallAsset& w = a.expansion.walls[i];
        ExpansionManager::ExpansionClass c;
        c.wallName = w.wallName;
        c.expansionRate = w.expansionRate;
        c.startPoint = w.startPoint;
        c.endPoint = w.endPoint;
        if (!Axis(w.transformAxis, c.transformAxis))
            return fail("field 'expansion.walls[" + std::to_string(i) + "].transformAxis' must be ChangeX or ChangeZ");
        t.walls.push_back(c);
    }
    for (size_t i = 0; i < a.expansion.tiers.size(); ++i)
    {
        const TierAsset& tier = a.expansion.tiers[i];
        ExpansionManager::ExpansionList l;
        l.expansionName = tier.expansionName;
        l.expansionPrice = tier.expansionPrice;
        if (!Axis(tier.wallAxisChange, l.wallAxisChange))
            return fail("field 'expansion.tiers[" + std::to_string(i) + "].wallAxisChange' must be ChangeX or ChangeZ");
        t.tiers.push_back(l);
    }
    // Both loops above can still fail on an axis name, so the result is built aside and moved out
    // only here.
    out = std::move(t);
    return true;
}
