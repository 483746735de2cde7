// The stress shop: 20 full shelving units (over a thousand shelved products)
// and 100 full cartons, and shops of 100, 1,000 and 10,000 shelved products (with
// the same cartons). Measures (a) the p50 and p99 cost of a headless frame, (b) the time a pause takes to save the
// stress shop beside one plain write of the same bytes. The start of the game
// is measured by restore_bench (in process) and cold_start_bench (whole process).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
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
#include "support/ShopSaves.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
const std::string kTmp = std::filesystem::temp_directory_path().string();

// Makes the save of `kind` on disk once per process; its folder, or empty with `error`.
std::string PrepareSave(const std::string& kind, std::string& error)
{
    static std::map<std::string, std::string> made, failed;
    if (failed.count(kind)) return error = failed[kind], std::string();
    if (made.count(kind)) return made[kind];
    Log::SetConsole(false);
    std::string dir = kTmp + "/pr-bench-stock-" + kind;
    int products = ShopSaves::Make(dir, kind, error);
    if (products >= 0 && kind == "stress" && products < 1000)
        error = "only " + std::to_string(products) + " products on the shelves";
    if (!error.empty()) return failed[kind] = error, std::string();
    return made[kind] = dir;
}

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// A headless frame of a full shop: the stress save (range 0) or a number of shelved products.
void StressFrame(benchmark::State& state)
{
    std::string error;
    std::string kind = state.range(0) == 0 ? "stress" : std::to_string(state.range(0));
    std::string dir = PrepareSave(kind, error);
    if (dir.empty()) return state.SkipWithError(error.c_str());
    Scene scene;
    if (!ShopSaves::Start(scene, dir, error)) return state.SkipWithError(error.c_str());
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
BENCHMARK(StressFrame)->Arg(100)->Arg(1000)->Arg(0)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

void PauseSave(benchmark::State& state)
{
    std::string error;
    std::string dir = PrepareSave("stress", error);
    if (dir.empty()) return state.SkipWithError(error.c_str());
    Scene scene;
    if (!ShopSaves::Start(scene, dir, error)) return state.SkipWithError(error.c_str());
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

}

BENCHMARK_MAIN();
