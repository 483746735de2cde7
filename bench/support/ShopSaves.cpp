/*
 * Builds shops of a chosen size out of the game's own prefabs, lets the game save them, and starts
 * scenes on such saves for the benchmarks. Make runs Start on an emptied folder, places filled
 * units and cartons, and pauses the scene so that the save is written; Copy then gives a run its
 * own folder, which Start opens. PastTheFrontEnd and FillStreet act on a scene that is already
 * started. StoreManager::instance is the sign that a shop is ready, so nothing is placed before it
 * is set.
 */
#include "support/ShopSaves.h"

#include <sys/resource.h>

#include <filesystem>
#include <vector>

#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"
#include "platform/storage/Storage.h"
#include "scene/World.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"

namespace ShopSaves
{
namespace
{
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStressUnits = 20;
constexpr int kCartons = 100;

// Fills every level of the unit with the first product of its placement that
// has not been used on this unit yet (products rotate through the catalogue).
int FillUnit(ShelvingSystem& unit, const std::vector<ProductRef>& items, int& next)
{
    int placed = 0;
    for (size_t l = 0; l < unit.itemShelves.size(); ++l)
    {
        ItemPlacementClass& level = unit.itemShelves[l];
        ProductRef p;
        // `next` is the caller's cursor and runs on from level to level and unit to unit; the
        // remainder wraps it, so 7 in a list of 5 means item 2. It also steps past the product
        // just chosen, so the next search begins after it. One full round without a match ends the
        // search and leaves the level empty.
        for (size_t tries = 0; tries < items.size() && !p; ++tries, ++next)
            if (items[static_cast<size_t>(next) % items.size()]->placement == unit.shelfPlacement)
                p = items[static_cast<size_t>(next) % items.size()];
        if (!p) continue;
        level.productObj = p;
        level.productType = p->productItem;
        unit.SetPositions(level);
        // The slots are read only after SetPositions has run for the chosen product. Each position
        // is local to itemParent, under which the piece is created.
        for (size_t j = 0; j < level.shelfItems.size(); ++j)
        {
            SceneObject& piece = unit.scene().Instantiate(p->productPrefab, level.itemParent.Get());
            piece.transform.SetLocalPosition(level.shelfItems[j].itemPosition);
            unit.Shelve(piece, static_cast<int>(l), static_cast<int>(j));
            FPS_Constaints::addItem.Raise(*piece.GetComponent<ProductItem>());
            piece.SetActive(true);
            ++placed;
        }
        level.isFull = true;
    }
    return placed;
}
}

// `error` must be empty on entry, because the result is read from it at the end. The wait for the
// store manager is at most 120 frames, two seconds of game time, and ten more frames follow it.
bool Start(Scene& scene, const std::string& dataDir, std::string& error)
{
    WorldOptions o;
    o.dataDir = dataDir;
    if (!BuildWorld(scene, o, error)) return false;
    for (int i = 0; i < 120 && !StoreManager::instance; ++i) scene.Frame(kFrame);
    for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
    if (!StoreManager::instance) error = "the store manager did not start";
    return error.empty();
}

// Returns the number of products placed, 0 for a fresh shop, or -1 with `error` set. Inside,
// `wanted` is -1 for stress, which counts units instead of products. A number is a minimum, since
// whole units are filled: if a unit took 60, a request for 100 would end with 120.
int Make(const std::string& dataDir, const std::string& kind, std::string& error)
{
    int wanted = 0;
    const bool showcase = kind == "showcase";
    if (kind == "stress") wanted = -1;
    else if (kind != "fresh" && !showcase)
    {
        char* end = nullptr;
        long n = std::strtol(kind.c_str(), &end, 10);
        // Text left after the digits is refused, so "250x" fails as a whole.
        if (!end || *end || n <= 0)
        {
            error = "save kind '" + kind + "' is not fresh, stress, showcase or a number of products";
            return -1;
        }
        wanted = static_cast<int>(n);
    }
    std::error_code ec;
    // Whatever the folder held is deleted, so the world starts without an earlier save.
    std::filesystem::remove_all(dataDir, ec);
    // The setting is not put back on return; a caller that wants another one sets it after Make,
    // as save_bench does.
    Storage::SetFlushToDisk(true);
    Scene scene;
    if (!Start(scene, dataDir, error)) return -1;
    StoreManager& store = *StoreManager::instance;
    int next = 0, products = 0;
    if (showcase)
    {
        // Fridges and racks in turn at the shop's own unit places, facing the shop's front.
        for (int i = 0; i < 5; ++i)
        {
            SceneObject* place = scene.Find("Shop/ShelfPlaces/" + std::to_string(i));
            if (!place) break;
            const ShelfObjectRef& kind = store.furniture[static_cast<size_t>(i % 2 == 0 ? 3 : 1)];
            SceneObject& u = scene.Instantiate(kind->furniturePrefab, place->transform.position(), glm::quat(1, 0, 0, 0),
                                               store.furnitureParent.Get());
            products += FillUnit(*u.GetComponent<ShelvingSystem>(), store.items, next);
            u.SetActive(true);
        }
    }
    else if (wanted != 0)
    {
        // Double racks and double fridges in turn, ten to a row, rows behind the shop.
        for (int i = 0; wanted < 0 ? i < kStressUnits : products < wanted; ++i)
        {
            const ShelfObjectRef& kind = store.furniture[static_cast<size_t>(i % 2 == 0 ? 1 : 3)];
            // Unit 13, for example, is fourth in the second row: x = -10 + 2.2 * 3 = -3.4 and z =
            // 12 + 1.2 = 13.2.
            SceneObject& u = scene.Instantiate(kind->furniturePrefab, {-10.0f + 2.2f * static_cast<float>(i % 10), 0.1f,
                                                                       12.0f + 1.2f * static_cast<float>(i / 10)},
                                               glm::quat(1, 0, 0, 0), store.furnitureParent.Get());
            products += FillUnit(*u.GetComponent<ShelvingSystem>(), store.items, next);
            u.SetActive(true);
        }
        for (int i = 0; i < kCartons; ++i)
        {
            const ProductRef& p = store.items[static_cast<size_t>(i) % store.items.size()];
            scene.Instantiate(p->productBoxPrefab,
                              {-3.5f + 0.75f * static_cast<float>(i % 10), 0.2f, -3.2f + 0.7f * static_cast<float>(i / 10)},
                              glm::quat(1, 0, 0, 0), store.boxesParent.Get());
        }
    }
    // Half a second of game time passes before the pause, which is what writes the save.
    for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
    scene.Pause(true);
    return products;
}

bool Copy(const std::string& source, const std::string& target, std::string& error)
{
    std::error_code ec;
    // The copy has no overwrite option, so files left in the target would make it fail.
    std::filesystem::remove_all(target, ec);
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive, ec);
    if (ec) error = "cannot copy " + source + " to " + target + ": " + ec.message();
    return !ec;
}

double PeakResidentMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
}

// Returns the frames run: 0 when the panel is absent or already hidden, and `maxFrames` when the
// limit ended the wait. `each` runs after every frame, which lets a window present it.
int ShopSaves::PastTheFrontEnd(Scene& scene, int maxFrames, const std::function<void()>& each)
{
    SceneObject* panel = scene.Find("UI/StartPanel");
    int n = 0;
    for (; n < maxFrames && panel && panel->activeSelf(); ++n)
    {
        scene.Frame(1.0 / 60.0);
        if (each) each();
    }
    return n;
}

int ShopSaves::FillStreet(Scene& scene)
{
    PoolingManager* pools = PoolingManager::Instance.Get();
    NpcManager* npcs = NpcManager::instance.Get();
    SceneObject* walkways = scene.Find("Town/Walkways");
    auto* paths = walkways ? walkways->GetComponent<SplineContainer>() : nullptr;
    if (!pools || !pools->Find(PoolName::Npc) || !paths) return 0;
    int out = 0;
    for (const auto& r : *pools->Find(PoolName::Npc))
    {
        SceneObject* npc = r.Get();
        if (!npc || npc->activeSelf()) continue;
        auto* walk = npc->GetComponent<NpcController>()->splineAnimate.Get();
        walk->SetContainer(paths);
        // All walkers share one container, so the path is chosen anew before each is switched on.
        // With 3 paths, the first five get 0, 1, 2, 0, 1.
        paths->SetMainPath(out % paths->Count());
        npc->SetActive(true);
        ++out;
    }
    if (npcs) npcs->startNpc = true;
    // This counts the whole pool in use, not just the `out` sent here, so pedestrians who were
    // already walking are included.
    return pools->InUseCount(PoolName::Npc);
}
