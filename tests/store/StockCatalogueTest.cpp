/*
 * Checks how a stock catalogue is loaded from a folder of JSON files, both as shipped and with a
 * single value altered. The first test loads the default folder and walks its products, units and
 * crates by index. The parameterised test copies the three files into a temporary folder,
 * overwrites one value there, loads that folder and compares the error line and the number of
 * products kept. Its cases come from the table at the end, one row per fault.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"
#include "platform/storage/TempFolder.h"
#include "store/StockCatalogue.h"

namespace
{
bool AnyContains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
}

TEST(StockCatalogueTest, TheShippedCatalogueLoadsCleanAndHoldsEveryKind)
{
    std::vector<std::string> errors;
    StockCatalogue c = StockCatalogue::Load(StockCatalogue::DefaultFolder(), errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The sizes are asserted, not just expected, because the second loop indexes units and crates
    // up to 3.
    ASSERT_EQ(c.products.size(), 20u);
    ASSERT_EQ(c.units.size(), 4u);
    ASSERT_EQ(c.crates.size(), 4u);
    const std::vector<Item> cold{Item::BlueberryYogurt, Item::Butter, Item::OrangeJuice, Item::Sushi, Item::Eggs,
                                 Item::MilkCarton};
    for (size_t i = 0; i < c.products.size(); ++i)
    {
        const Product& p = *c.products[i];
        // Position, id and Item value must agree: products[3] has id 3 and is
        // static_cast<Item>(3).
        EXPECT_EQ(p.id, static_cast<int>(i));
        EXPECT_EQ(p.productItem, static_cast<Item>(i));
        EXPECT_EQ(p.objectName, EnumName(p.productItem));
        const bool fridge = std::ranges::find(cold, p.productItem) != cold.end();
        EXPECT_EQ(p.placement, fridge ? Placement::Fridge : Placement::Shelf) << p.objectName;
        // A margin between 20 % and 150 % over the purchase price.
        EXPECT_GT(p.currentPrice, p.minPrice * 1.2f) << p.objectName;
        // Both bounds are strict: a minPrice of 2 needs a currentPrice above 2.4 and below 5.
        EXPECT_LT(p.currentPrice, p.minPrice * 2.5f) << p.objectName;
        EXPECT_GT(p.rows * p.columns * p.floors, 0) << p.objectName;
        EXPECT_GT(p.quantity, 0);
    }
    // The order matters: racks come at 0 and 1, fridges at 2 and 3, which the i < 2 check below
    // relies on.
    const Item kinds[] = {Item::SingleRack, Item::DoubleRack, Item::SingleFridge, Item::DoubleFridge};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(c.units[i]->shelfType, kinds[i]);
        EXPECT_EQ(c.units[i]->Placement, i < 2 ? Placement::Shelf : Placement::Fridge);
        EXPECT_FALSE(c.units[i]->levelHeights.empty());
        EXPECT_EQ(c.crates[i]->productItem, kinds[i]) << "one crate record per unit kind";
        EXPECT_EQ(c.crates[i]->id, static_cast<int>(i));
    }
}

struct CatalogueFault
{
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* file;
    const char* pointer;  // JSON pointer of the field to change
    nlohmann::json value;
    const char* expected;  // part of the error line
    size_t productsLeft;   // products kept (the list stops before a faulty record)
};

class StockCatalogueFaults : public ::testing::TestWithParam<CatalogueFault>
{
protected:
    TempFolder folder;
};

TEST_P(StockCatalogueFaults, AFaultNamesFileAndFieldAndStopsTheList)
{
    const CatalogueFault& f = GetParam();
    for (const char* file : {"products.json", "shelving.json", "crates.json"})
        std::filesystem::copy_file(StockCatalogue::DefaultFolder() + "/" + file, folder.path + "/" + file);
    const std::string path = folder.path + "/" + f.file;
    nlohmann::json j = nlohmann::json::parse(*Storage::ReadText(path));
    j[nlohmann::json::json_pointer(f.pointer)] = f.value;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load reads it.
    std::ofstream(path) << j.dump();

    std::vector<std::string> errors;
    StockCatalogue c = StockCatalogue::Load(folder.path, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(AnyContains(errors, f.expected)) << errors[0];
    EXPECT_EQ(c.products.size(), f.productsLeft);
}

// The field reported need not be the one changed: 12 columns are reported at startPosition. The
// unknown key expects 0 products although it sits in record 1, while the fault in products[3]
// keeps records 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, StockCatalogueFaults,
    ::testing::Values(
        CatalogueFault{"IdNotItsPosition", "products.json", "/products/3/id", 5, "products.json: products[3].id", 3},
        CatalogueFault{"UnknownPlacement", "products.json", "/products/0/placement", "Freezer",
                       "products.json: products[0].placement", 0},
        CatalogueFault{"UnknownField", "products.json", "/products/1/colour", "#FFFFFF", "colour", 0},
        CatalogueFault{"GridTooWide", "products.json", "/products/2/columns", 12, "products.json: products[2].startPosition", 2},
        CatalogueFault{"NoMargin", "products.json", "/products/4/currentPrice", 0.2, "products.json: products[4].currentPrice", 4},
        CatalogueFault{"NotALabelPicture", "products.json", "/products/5/look/picture", "Unicorn",
                       "products.json: products[5].look.picture", 5},
        CatalogueFault{"NotAnIcon", "products.json", "/products/6/itemImage", "Orange", "products[6].itemImage", 6},
        CatalogueFault{"NotAUnitKind", "shelving.json", "/units/1/shelfType", "Table", "shelving.json: units[1].shelfType", 20},
        CatalogueFault{"CrateOfAProduct", "crates.json", "/crates/0/productItem", "Butter", "crates.json: crates[0].productItem", 20}),
    [](const auto& info) { return std::string(info.param.name); });
