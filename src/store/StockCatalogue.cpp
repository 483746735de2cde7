/*
 * Turns three JSON files into the shared records for shelving units, products and crates. ReadList
 * parses a file into plain asset structs, whose Visit methods name the fields and their limits;
 * Load and MakeProduct then check what a single limit cannot express and convert words and
 * colours. Units are read first because GridFits measures each product's slot grid against them.
 * The first fault in a list ends that list, while the other files are still read, and the messages
 * from all three gather in errors.
 */
#include "store/StockCatalogue.h"

#include <algorithm>

#include "core/Assets.h"
#include "core/JsonRecordReader.h"
#include "platform/scene/EnumNames.h"
#include "platform/storage/Storage.h"

namespace
{
struct LookAsset
{
    std::string shape = "Box";
    glm::vec3 size{0.1f};
    std::string color = "#FFFFFF";
    std::string accent = "#FFFFFF";
    std::string picture = "Plain";

    template <class V>
    void Visit(V& v)
    {
        v.Field("shape", shape);
        v.Field("size", size, FieldLimits{0.01, 2.0});
        v.Field("color", color);
        v.Field("accent", accent);
        v.Field("picture", picture);
    }
};

// One struct serves products and crates, so both go through the same field limits. An id left at
// its default of -1 matches no list position and is refused in Load.
struct ProductAsset
{
    std::string objectName, productName, itemImage, productItem, placement = "Shelf";
    int id = -1, quantity = 0, rows = 0, columns = 0, floors = 0;
    float deliveryTime = 0, frontAngle = 0, backAngle = 0, leftAngle = 0, rightAngle = 0;
    float currentPrice = 0, minPrice = 0, DefaultBase = 0, maxPrice = 0;
    float rowOffset = 0, columnOffset = 0, floorOffset = 0;
    glm::vec3 holdingPosition{0.0f}, holdingRotation{0.0f}, startPosition{0.0f}, boxSize{0.4f, 0.3f, 0.3f};
    LookAsset look;

    template <class V>
    void Visit(V& v)
    {
        v.Field("objectName", objectName);
        v.Field("productName", productName);
        v.Field("id", id, FieldLimits{0, 1000});
        v.Field("itemImage", itemImage);
        v.Field("productItem", productItem);
        v.Field("quantity", quantity, FieldLimits{1, 500});
        v.Field("deliveryTime", deliveryTime, FieldLimits{0, 3600});
        v.Field("frontAngle", frontAngle, FieldLimits{-360, 360});
        v.Field("backAngle", backAngle, FieldLimits{-360, 360});
        v.Field("leftAngle", leftAngle, FieldLimits{-360, 360});
        v.Field("rightAngle", rightAngle, FieldLimits{-360, 360});
        v.Field("currentPrice", currentPrice, FieldLimits{0.01, 1e6});
        v.Field("minPrice", minPrice, FieldLimits{0.01, 1e6});
        v.Field("DefaultBase", DefaultBase, FieldLimits{0, 1e6});
        v.Field("maxPrice", maxPrice, FieldLimits{0, 1e6});
        v.Field("holdingPosition", holdingPosition, FieldLimits{-3, 3});
        v.Field("holdingRotation", holdingRotation, FieldLimits{-360, 360});
        v.Field("placement", placement);
        v.Field("startPosition", startPosition, FieldLimits{-3, 3});
        // Zero is allowed and gives a product without slots. With at most 20 each for rows,
        // columns and floors, a grid stays within 20 * 20 * 20 = 8000 slots, far from overflowing
        // the multiplication in GridFits.
        v.Field("rows", rows, FieldLimits{0, 20});
        v.Field("rowOffset", rowOffset, FieldLimits{-2, 2});
        v.Field("columns", columns, FieldLimits{0, 20});
        v.Field("columnOffset", columnOffset, FieldLimits{-2, 2});
        v.Field("floors", floors, FieldLimits{0, 20});
        v.Field("floorOffset", floorOffset, FieldLimits{-2, 2});
        v.Field("boxSize", boxSize, FieldLimits{0.05, 3});
        v.Field("look", look);
    }
};

struct LevelAsset
{
    float height = 0;
    template <class V>
    void Visit(V& v)
    {
        v.Field("height", height, FieldLimits{0, 5});
    }
};

struct UnitAsset
{
    // Inside this struct the name Placement means the text field, not the enum of the same name;
    // the text becomes the enum value in Load.
    std::string objectName, ShelvingName, Placement = "Shelf", shelfType, color = "#FFFFFF";
    int id = -1;
    float furniturePrice = 0;
    glm::vec3 size{1.0f}, levelSize{1.0f};
    std::vector<LevelAsset> levels;

    template <class V>
    void Visit(V& v)
    {
        v.Field("objectName", objectName);
        v.Field("ShelvingName", ShelvingName);
        v.Field("id", id, FieldLimits{0, 1000});
        v.Field("Placement", Placement);
        v.Field("shelfType", shelfType);
        v.Field("furniturePrice", furniturePrice, FieldLimits{0, 1e6});
        v.Field("size", size, FieldLimits{0.1, 10});
        v.Field("levelSize", levelSize, FieldLimits{0.05, 10});
        v.Field("color", color);
        v.Field("levels", levels);
    }
};

// The outer object of a file: one array under one key. The key is a run-time member, so the same
// template reads "units", "products" and "crates"; it is a borrowed pointer, so the text must live
// as long as the struct.
template <class R>
struct ListFile
{
    std::vector<R> list;
    const char* key;
    template <class V>
    void Visit(V& v)
    {
        v.Field(key, list);
    }
};

// Reads "#RRGGBB" in upper or lower case; out is written only on success, and its alpha is then 1.
// "#FF8000" gives v = 0xFF8000, hence 255/255 = 1, 128/255 = about 0.502 and 0/255 = 0.
bool ParseColor(const std::string& text, glm::vec4& out)
{
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i)
    {
        char c = text[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f};
    return true;
}

// Each failure adds one message that starts with the file name and leaves out untouched. A caller
// that passed an empty list can therefore ignore the result and loop over nothing.
template <class R>
bool ReadList(const std::string& folder, const std::string& file, const char* key, std::vector<R>& out,
              std::vector<std::string>& errors)
{
    auto text = Storage::ReadText(folder + "/" + file);
    if (!text)
    {
        errors.push_back(file + ": the file could not be read");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded())
    {
        errors.push_back(file + ": the text is not valid JSON");
        return false;
    }
    ListFile<R> lf{{}, key};
    std::string error;
    if (!JsonRecordReader::FromJson(j, lf, error, true))
    {
        errors.push_back(file + ": " + error);
        return false;
    }
    out = std::move(lf.list);
    return true;
}

// Extent of n slots starting at `start` spaced `offset` apart, widened by half a piece each side.
std::pair<float, float> Span(float start, float offset, int n, float halfBefore, float halfAfter)
{
    // With n = 0 or 1 the last slot is the first. Start -0.3, offset 0.2 and n = 4 give last =
    // 0.3, and with half a piece of 0.05 the extent is -0.35 to 0.35.
    float last = start + offset * static_cast<float>(std::max(n - 1, 0));
    // A negative offset puts the last slot below the first, so the ends are sorted before they are
    // widened.
    return {std::min(start, last) - halfBefore, std::max(start, last) + halfAfter};
}

// Fills a product (or crate) record; false with an error when a field is wrong.
bool MakeProduct(const ProductAsset& a, const std::string& where, bool isCrate, Product& p, std::vector<std::string>& errors)
{
    // Returns false in every case, so a check can report and leave in one statement; a record thus
    // names only its first fault.
    auto fail = [&](const std::string& field, const std::string& what) {
        errors.push_back(where + "." + field + ": " + what);
        return false;
    };
    if (a.objectName.empty()) return fail("objectName", "is empty");
    if (a.productName.empty()) return fail("productName", "is empty");
    auto kind = EnumFromName<Item>(a.productItem);
    if (!kind) return fail("productItem", "\"" + a.productItem + "\" is not a product kind");
    // Relies on the order of the Item enum: SingleRack and everything after it count as unit
    // kinds. A product kind added behind SingleRack would be taken for a unit.
    bool kindIsUnit = static_cast<int>(*kind) >= static_cast<int>(Item::SingleRack);
    if (isCrate != kindIsUnit) return fail("productItem", isCrate ? "a crate must hold a shelving unit kind" : "a product cannot be a shelving unit kind");
    // Crates are exempt: their ids count from 0 in their own list, while their kinds start at
    // SingleRack.
    if (!isCrate && static_cast<int>(*kind) != a.id) return fail("productItem", "a product's kind must equal its id");
    auto placement = EnumFromName<Placement>(a.placement);
    if (!placement) return fail("placement", "\"" + a.placement + "\" is not Shelf or Fridge");
    const auto& icons = StockCatalogue::IconNames();
    if (std::ranges::find(icons, a.itemImage) == icons.end()) return fail("itemImage", "\"" + a.itemImage + "\" is not a sprite name");
    if (a.currentPrice <= a.minPrice) return fail("currentPrice", "the sale price must be above the purchase price (minPrice)");
    auto shape = EnumFromName<ProductShape>(a.look.shape);
    if (!shape) return fail("look.shape", "\"" + a.look.shape + "\" is not a product shape");
    glm::vec4 color, accent;
    if (!ParseColor(a.look.color, color)) return fail("look.color", "expected \"#RRGGBB\"");
    if (!ParseColor(a.look.accent, accent)) return fail("look.accent", "expected \"#RRGGBB\"");
    auto picture = EnumFromName<LabelPicture>(a.look.picture);
    if (!picture) return fail("look.picture", "\"" + a.look.picture + "\" is not a label picture (Plain, Stripes, Dots, Wave, Fruit, Drop or Checks)");
    // Every check has passed here, so p is never left half filled: a refused record leaves it as
    // it was passed in.
    p.objectName = a.objectName;
    p.productName = a.productName;
    p.id = a.id;
    p.itemImage = a.itemImage;
    p.productItem = *kind;
    p.quantity = a.quantity;
    p.deliveryTime = a.deliveryTime;
    p.frontAngle = a.frontAngle;
    p.backAngle = a.backAngle;
    p.leftAngle = a.leftAngle;
    p.rightAngle = a.rightAngle;
    p.currentPrice = a.currentPrice;
    p.minPrice = a.minPrice;
    p.DefaultBase = a.DefaultBase;
    p.maxPrice = a.maxPrice;
    p.holdingPosition = a.holdingPosition;
    p.holdingRotation = a.holdingRotation;
    p.placement = *placement;
    p.startPosition = a.startPosition;
    p.rows = a.rows;
    p.rowOffset = a.rowOffset;
    p.columns = a.columns;
    p.columnOffset = a.columnOffset;
    p.floors = a.floors;
    p.floorOffset = a.floorOffset;
    p.look = ProductLook{*shape, a.look.size, color, accent, *picture};
    p.boxSize = a.boxSize;
    return true;
}

// The grid of `p` must stand inside one level of `u` (origin at the level's
// surface centre; a piece's origin is its bottom centre).
bool GridFits(const Product& p, const ShelfObject& u, std::string& why)
{
    if (p.rows * p.columns * p.floors == 0) return true;
    const glm::vec3 half = p.look.size * 0.5f;
    auto [x0, x1] = Span(p.startPosition.x, p.columnOffset, p.columns, half.x, half.x);
    // The piece stands on its origin, so nothing is added below the lowest floor and the full
    // height is added above the highest.
    auto [y0, y1] = Span(p.startPosition.y, p.floorOffset, p.floors, 0.0f, p.look.size.y);
    auto [z0, z1] = Span(p.startPosition.z, p.rowOffset, p.rows, half.z, half.z);
    const glm::vec3 lim = u.levelSize * 0.5f;
    // Allows for rounding when a grid fills a level exactly. Five columns 0.2 apart from x = -0.4,
    // with pieces 0.2 wide, reach -0.5 to 0.5 and fit a level 1.0 wide; started at -0.35 they
    // reach 0.55 and do not.
    const float eps = 1e-4f;
    if (x0 < -lim.x - eps || x1 > lim.x + eps) why = "columns reach x " + std::to_string(x0) + " to " + std::to_string(x1);
    else if (z0 < -lim.z - eps || z1 > lim.z + eps) why = "rows reach z " + std::to_string(z0) + " to " + std::to_string(z1);
    else if (y0 < -eps || y1 > u.levelSize.y + eps) why = "floors reach y " + std::to_string(y0) + " to " + std::to_string(y1);
    else return true;
    why += " but a level of " + u.objectName + " is " + std::to_string(u.levelSize.x) + " x " +
           std::to_string(u.levelSize.y) + " x " + std::to_string(u.levelSize.z) + " m";
    return false;
}
}

const std::vector<std::string>& StockCatalogue::IconNames()
{
    static const std::vector<std::string> names{"ProductBottle", "ProductJar", "ProductCarton", "ProductCan",
                                                "ProductBox",    "ProductTub", "ProductBag",    "ProductFruit"};
    return names;
}

std::string StockCatalogue::DefaultFolder() { return Assets::Path("stock"); }

StockCatalogue StockCatalogue::Load(const std::string& folder, std::vector<std::string>& errors)
{
    StockCatalogue c;

    std::vector<UnitAsset> units;
    // The result is not needed: after a failed read the list is empty and the message is already
    // in errors.
    ReadList(folder, "shelving.json", "units", units, errors);
    for (size_t i = 0; i < units.size(); ++i)
    {
        const UnitAsset& a = units[i];
        const std::string where = "shelving.json: units[" + std::to_string(i) + "]";
        auto fail = [&](const std::string& field, const std::string& what) { errors.push_back(where + "." + field + ": " + what); };
        auto type = EnumFromName<Item>(a.shelfType);
        auto placement = EnumFromName<::Placement>(a.Placement);
        glm::vec4 color;
        // A fault ends the loop instead of passing to the next record. Leaving out record 2 and
        // keeping record 3 would put id 3 at position 2, and lookups by id use the position.
        if (a.id != static_cast<int>(i)) { fail("id", "must equal its position in the list (" + std::to_string(i) + ")"); break; }
        if (!type || static_cast<int>(*type) < static_cast<int>(Item::SingleRack)) { fail("shelfType", "\"" + a.shelfType + "\" is not a shelving unit kind"); break; }
        if (!placement) { fail("Placement", "\"" + a.Placement + "\" is not Shelf or Fridge"); break; }
        if (a.levels.empty()) { fail("levels", "a unit needs at least one level"); break; }
        if (!ParseColor(a.color, color)) { fail("color", "expected \"#RRGGBB\""); break; }
        bool ok = true;
        for (size_t l = 0; l < a.levels.size() && ok; ++l)
        {
            // The space above a level ends at the next level, or at the unit's top for the last
            // one. With heights 0.2 and 0.7, clearance 0.45 and a unit 1.2 high, the tops 0.65 and
            // 1.15 pass; a clearance of 0.55 reaches 0.75 and fails at level 0. Heights that are
            // not in ascending order fail here as well.
            float top = l + 1 < a.levels.size() ? a.levels[l + 1].height : a.size.y;
            if (a.levels[l].height + a.levelSize.y > top + 1e-4f)
            {
                fail("levels[" + std::to_string(l) + "].height", "the level's clearance reaches above the next level (or the unit's top)");
                ok = false;
            }
        }
        if (!ok) break;
        auto u = std::make_shared<ShelfObject>();
        u->objectName = a.objectName;
        u->id = a.id;
        u->ShelvingName = a.ShelvingName;
        u->Placement = *placement;
        u->shelfType = *type;
        u->furniturePrice = a.furniturePrice;
        u->size = a.size;
        u->levelSize = a.levelSize;
        u->color = color;
        for (const LevelAsset& l : a.levels) u->levelHeights.push_back(l.height);
        c.units.push_back(std::move(u));
    }

    std::vector<ProductAsset> products;
    ReadList(folder, "products.json", "products", products, errors);
    for (size_t i = 0; i < products.size(); ++i)
    {
        const std::string where = "products.json: products[" + std::to_string(i) + "]";
        if (products[i].id != static_cast<int>(i))
        {
            errors.push_back(where + ".id: must equal its position in the list (" + std::to_string(i) + ")");
            break;
        }
        auto p = std::make_shared<Product>();
        if (!MakeProduct(products[i], where, false, *p, errors)) break;
        bool fits = true;
        // Only units of the product's own placement are measured, since AddProduct refuses the
        // product on the others. The units are those kept above, so a shorter unit list means
        // fewer comparisons.
        for (const ShelfObjectRef& u : c.units)
        {
            std::string why;
            if (u->Placement == p->placement && !GridFits(*p, *u, why))
            {
                errors.push_back(where + ".startPosition: the slot grid does not fit: " + why);
                fits = false;
                break;
            }
        }
        if (!fits) break;
        c.products.push_back(std::move(p));
    }

    std::vector<ProductAsset> crates;
    ReadList(folder, "crates.json", "crates", crates, errors);
    for (size_t i = 0; i < crates.size(); ++i)
    {
        const std::string where = "crates.json: crates[" + std::to_string(i) + "]";
        if (crates[i].id != static_cast<int>(i))
        {
            errors.push_back(where + ".id: must equal its position in the list (" + std::to_string(i) + ")");
            break;
        }
        auto p = std::make_shared<Product>();
        // Crates take the same checks with the kind rule turned round, and no grid check.
        if (!MakeProduct(crates[i], where, true, *p, errors)) break;
        c.crates.push_back(std::move(p));
    }
    return c;
}
