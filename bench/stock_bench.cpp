// The stress shop: 20 full shelving units (over a thousand shelved products)
// and 100 full cartons. Measures (a) the p50 and p99 cost of a headless frame,
// (b) the time a pause takes to save the shop beside one plain write of the
// same bytes, (c) the time from start to the first frame after the restore.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataSystem.h"
#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "scene/World.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
const std::string kDir = (std::filesystem::temp_directory_path() / "pr-bench-stock").string();

bool Start(Scene& scene, std::string& error)
{
    WorldOptions o;
    o.dataDir = kDir;
    if (!BuildWorld(scene, o, error)) return false;
    for (int i = 0; i < 120 && !StoreManager::instance; ++i) scene.Frame(kFrame);
    for (int i = 0; i < 10; ++i) scene.Frame(kFrame);
    if (!StoreManager::instance) error = "the store manager did not start";
    return error.empty();
}

// Fills every level of the unit with the first product of its placement that
// has not been used on this unit yet (products rotate through the catalogue).
int FillUnit(ShelvingSystem& unit, const std::vector<ProductRef>& items, int& next)
{
    int placed = 0;
    for (size_t l = 0; l < unit.itemShelves.size(); ++l)
    {
        ItemPlacementClass& level = unit.itemShelves[l];
        ProductRef p;
        for (size_t tries = 0; tries < items.size() && !p; ++tries, ++next)
            if (items[static_cast<size_t>(next) % items.size()]->placement == unit.shelfPlacement)
                p = items[static_cast<size_t>(next) % items.size()];
        level.productObj = p;
        level.productType = p->productItem;
        unit.SetPositions(level);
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

// Makes the stress save on disk once per process.
const std::string& PrepareSave()
{
    static std::string error = [] {
        Log::SetConsole(false);
        Storage::SetFlushToDisk(true);
        std::filesystem::remove_all(kDir);
        Scene scene;
        std::string err;
        if (!Start(scene, err)) return err;
        StoreManager& store = *StoreManager::instance;
        int next = 0, products = 0;
        for (int i = 0; i < 20; ++i)
        {
            const ShelfObjectRef& kind = store.furniture[static_cast<size_t>(i % 2 == 0 ? 1 : 3)];  // double rack, double fridge
            SceneObject& u = scene.Instantiate(kind->furniturePrefab, {-10.0f + 2.2f * (i % 10), 0.1f, 12.0f + 1.2f * (i / 10)},
                                               glm::quat(1, 0, 0, 0), store.furnitureParent.Get());
            products += FillUnit(*u.GetComponent<ShelvingSystem>(), store.items, next);
            u.SetActive(true);
        }
        for (int i = 0; i < 100; ++i)
        {
            const ProductRef& p = store.items[static_cast<size_t>(i) % store.items.size()];
            scene.Instantiate(p->productBoxPrefab, {-3.5f + 0.75f * (i % 10), 0.2f, -3.2f + 0.7f * (i / 10)},
                              glm::quat(1, 0, 0, 0), store.boxesParent.Get());
        }
        for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
        scene.Pause(true);
        if (products < 1000) return std::string("only ") + std::to_string(products) + " products on the shelves";
        return std::string();
    }();
    return error;
}

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void StressFrame(benchmark::State& state)
{
    if (!PrepareSave().empty()) return state.SkipWithError(PrepareSave().c_str());
    Scene scene;
    std::string error;
    if (!Start(scene, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);  // cartons settle
    std::vector<double> us;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        scene.Frame(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["stock"] = InventoryManager::instance ? InventoryManager::instance->GetStockCount() : -1;
    state.counters["cartons"] = static_cast<double>(scene.FindObjectsOfType<ProductBox>().size());
}
BENCHMARK(StressFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void PauseSave(benchmark::State& state)
{
    if (!PrepareSave().empty()) return state.SkipWithError(PrepareSave().c_str());
    Scene scene;
    std::string error;
    if (!Start(scene, error)) return state.SkipWithError(error.c_str());
    // Exactly the files a pause of this shop writes: the box and shelving
    // files (there are no crates, so no crate file), and the player and
    // statistics files that the settings and the figures save at a pause.
    const SaveFileType files[] = {SaveFileType::BoxData, SaveFileType::ShelvingSystem, SaveFileType::PlayerData,
                                  SaveFileType::SessionStats};
    double pauseUs = 0, plainUs = 0, bytes = 0;
    int n = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        scene.Pause(true);
        auto t1 = Clock::now();
        scene.Pause(false);
        // The same bytes written once each, as a plain atomic write.
        std::vector<std::string> texts;
        for (SaveFileType f : files) texts.push_back(*Storage::ReadText(DataSystem::FullPath(f)));
        auto t2 = Clock::now();
        for (size_t i = 0; i < std::size(files); ++i) Storage::WriteText(DataSystem::FullPath(files[i]) + ".plain", texts[i]);
        auto t3 = Clock::now();
        pauseUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        plainUs += std::chrono::duration<double, std::micro>(t3 - t2).count();
        bytes = 0;
        for (const auto& t : texts) bytes += static_cast<double>(t.size());
        ++n;
    }
    state.counters["pause_us"] = pauseUs / n;
    state.counters["plain_write_us"] = plainUs / n;
    state.counters["ratio"] = pauseUs / plainUs;
    state.counters["bytes"] = bytes;
}
BENCHMARK(PauseSave)->Iterations(10)->Unit(benchmark::kMillisecond);

void StartToFirstFrame(benchmark::State& state)
{
    if (!PrepareSave().empty()) return state.SkipWithError(PrepareSave().c_str());
    double buildMs = 0, restoredMs = 0;
    int n = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        Scene scene;
        WorldOptions o;
        o.dataDir = kDir;
        std::string error;
        if (!BuildWorld(scene, o, error)) return state.SkipWithError(error.c_str());
        scene.Frame(kFrame);
        auto t1 = Clock::now();
        // The managers wake one by one on game time; run frames until the shop is rebuilt.
        while (!StoreManager::instance) scene.Frame(kFrame);
        scene.Frame(kFrame);
        auto t2 = Clock::now();
        buildMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        restoredMs += std::chrono::duration<double, std::milli>(t2 - t0).count();
        ++n;
    }
    state.counters["first_frame_ms"] = buildMs / n;
    state.counters["restored_frame_ms"] = restoredMs / n;
}
BENCHMARK(StartToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
