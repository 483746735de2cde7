/*
 * Flattens a running game into plain values that can be kept while that game is shut down and
 * another started. Take() stores report answers as JSON and turns units, levels and cartons into
 * lines of text, sorted so that two runs can be compared whatever order the scene lists its
 * objects in. ExpectSame() then compares two such snapshots: text and counts exactly, places of
 * crates, cartons and the van to within 0.05, and the clock within a window. Shelved() and
 * InCartons() need no snapshot; they total pieces by product straight from the scene.
 */
#include "ShopSnapshot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/scene/Scene.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"

namespace
{
// Fixed to two decimals because the unit lines are compared as text: 1.5 becomes "1.50", and noise
// in the last digits of a float does not show.
std::string Round(float v) { return fmt::format("{:.2f}", v); }
}

ShopSnapshot ShopSnapshot::Take(GameRun& run)
{
    ShopSnapshot s;
    // Whole cents, rounded and not cut off: 19.99 * 100 comes out just under 1999 in a double, and
    // a plain cast would lose a cent.
    s.cash = std::llround(run.Report("cash").get<double>() * 100.0);
    s.day = run.Report("day");
    s.boxes = run.Report("boxAmount").get<int>();
    s.stats = run.Report("stats");
    s.expansion = run.Report("expansion");
    s.cargo = run.Report("cargo");
    s.crates = run.Report("crates");
    for (ShelvingSystem* u : run.world().FindObjectsOfType<ShelvingSystem>())
    {
        const glm::vec3 at = u->transform().position();
        // The turn is read from the model's own transform, not the unit's; a unit without a
        // movable model counts as 0.
        const float turn = u->moveFurniture && u->moveFurniture->modelTransform
                               ? u->moveFurniture->modelTransform->transform.localEulerAngles().y
                               : 0.0f;
        s.units.push_back(fmt::format("{} at ({}, {}) turned {}", u->shelfObject ? u->shelfObject->objectName : "?",
                                      Round(at.x), Round(at.z), std::lround(turn)));
        for (size_t i = 0; i < u->itemShelves.size(); ++i)
        {
            const ItemPlacementClass& l = u->itemShelves[i];
            int n = 0;
            for (const ShelfClass& slot : l.shelfItems) n += slot.isOccupied ? 1 : 0;
            // The path and level index keep lines of equal stock apart, as in "<path> level 1: 3 x
            // Blueberry Yogurt". A level with no product reads "nothing".
            s.levels.push_back(fmt::format("{} level {}: {} x {}", u->gameObject().Path(), i, n,
                                           l.productObj ? l.productObj->productName : "nothing"));
        }
    }
    for (ProductBox* b : run.world().FindObjectsOfType<ProductBox>())
    {
        // Inactive cartons are left out of the snapshot; InCartons() makes no such check and goes
        // by the quantity.
        if (!b->gameObject().activeInHierarchy()) continue;
        const std::string what =
            fmt::format("{} x {}", b->quantity, b->productObject ? b->productObject->productName : "?");
        // The same text goes into both lists, so that ExpectSame() can look up a carton's former
        // place by its contents.
        s.cartons.push_back(what);
        s.cartonPlaces.emplace_back(what, b->transform().position());
    }
    if (SceneObject* van = run.world().Find("Town/Van")) s.van = van->transform.position();
    // `cartonPlaces` stays unsorted, since it is searched and not compared entry by entry.
    std::sort(s.units.begin(), s.units.end());
    std::sort(s.levels.begin(), s.levels.end());
    std::sort(s.cartons.begin(), s.cartons.end());
    return s;
}

void ShopSnapshot::ExpectSame(const ShopSnapshot& before, const ShopSnapshot& after, double clockMinutesMore)
{
    EXPECT_EQ(after.cash, before.cash);
    EXPECT_EQ(after.stats, before.stats);
    EXPECT_EQ(after.expansion, before.expansion);
    EXPECT_EQ(after.cargo, before.cargo);
    // Crates: the same ones, each where it stood (settled again to within a few centimetres).
    ASSERT_EQ(after.crates.size(), before.crates.size()) << before.crates.dump() << " / " << after.crates.dump();
    // Crates are paired by index, so both reports must list them in the same order; the size
    // assertion above keeps the index within both arrays.
    for (size_t i = 0; i < after.crates.size(); ++i)
    {
        const nlohmann::json &a = after.crates[i], &b = before.crates[i];
        EXPECT_EQ(a["path"], b["path"]);
        EXPECT_EQ(a["crateID"], b["crateID"]);
        EXPECT_EQ(a["opened"], b["opened"]);
        const auto at = [](const nlohmann::json& p) {
            return glm::vec3(p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>());
        };
        EXPECT_LT(glm::distance(at(a["position"]), at(b["position"])), 0.05f) << a.dump() << " / " << b.dump();
    }
    EXPECT_EQ(after.boxes, before.boxes) << "parcel boxes: a restart neither uses one nor gives one back";
    EXPECT_EQ(after.units, before.units);
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.cartons, before.cartons);
    // Two cartons may hold the same goods, so a carton passes if some earlier one with equal
    // contents stood within 0.05 of it.
    for (const auto& [what, at] : after.cartonPlaces)
    {
        bool found = false;
        for (const auto& [was, there] : before.cartonPlaces) found = found || (was == what && glm::distance(at, there) < 0.05f);
        EXPECT_TRUE(found) << "a carton of " << what << " where one stood before, not at " << at.x << ", " << at.z;
    }
    EXPECT_LT(glm::distance(after.van, before.van), 0.05f) << "the van on its spot";
    // The clock: the same day, and at most the minutes it ran since the start.
    EXPECT_EQ(after.day["number"], before.day["number"]);
    EXPECT_EQ(after.day["over"], before.day["over"]);
    // Minutes since midnight: 9 hours and 30 minutes give 570.
    const double was = before.day["hours"].get<double>() * 60.0 + before.day["minutes"].get<double>();
    const double is = after.day["hours"].get<double>() * 60.0 + after.day["minutes"].get<double>();
    EXPECT_GE(is, was - 1e-6) << before.day.dump() << " / " << after.day.dump();
    // One minute of slack on top of the allowance: from 570 with 5 more allowed, up to 576 passes.
    // The lower bound forgives only floating-point error, so the clock may not go back.
    EXPECT_LE(is, was + clockMinutesMore + 1.0) << before.day.dump() << " / " << after.day.dump();
}

// Adds up over all units and levels. A product with no occupied slot has no entry at all, not a
// zero.
std::map<std::string, int> ShopSnapshot::Shelved(GameRun& run)
{
    std::map<std::string, int> out;
    for (ShelvingSystem* u : run.world().FindObjectsOfType<ShelvingSystem>())
        for (const ItemPlacementClass& l : u->itemShelves)
            for (const ShelfClass& slot : l.shelfItems)
                if (slot.isOccupied && l.productObj) out[l.productObj->productName] += 1;
    return out;
}

std::map<std::string, int> ShopSnapshot::InCartons(GameRun& run)
{
    std::map<std::string, int> out;
    // Empty cartons are skipped, so they leave no zero entry in the map either.
    for (ProductBox* b : run.world().FindObjectsOfType<ProductBox>())
        if (b->productObject && b->quantity > 0) out[b->productObject->productName] += b->quantity;
    return out;
}
