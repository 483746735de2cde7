// The restore of a saved shop by the number of shelved products (1,000 to
// 10,000, and the stress save as 0): the one frame in which the shop is
// rebuilt from its save (the longest frame of the start-up), and the
// whole time from building the world to the frame after that one. Each
// iteration starts a new scene in this process; the first build of the
// process (templates, catalogues) is done before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"
#include "store/InventoryManager.h"
#include "store/StoreManager.h"
#include "support/ShopSaves.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

std::string SaveFor(const std::string& kind, std::string& error)
{
    static std::map<std::string, std::string> made;
    if (made.count(kind)) return made[kind];
    Log::SetConsole(false);
    std::string dir = (std::filesystem::temp_directory_path() / ("pr-bench-restore-" + kind)).string();
    if (ShopSaves::Make(dir, kind, error) < 0) return std::string();
    return made[kind] = dir;
}

void RestoreFrame(benchmark::State& state)
{
    std::string error;
    std::string kind = state.range(0) == 0 ? "stress" : std::to_string(state.range(0));
    std::string dir = SaveFor(kind, error);
    if (dir.empty()) return state.SkipWithError(error.c_str());
    {
        Scene warm;  // the process's first world build is not what a restore costs
        if (!ShopSaves::Start(warm, dir, error)) return state.SkipWithError(error.c_str());
    }
    double restoreMs = 0, wholeMs = 0;
    int stock = 0, n = 0;
    for (auto _ : state)
    {
        Scene scene;
        WorldOptions o;
        o.dataDir = dir;
        auto t0 = Clock::now();
        if (!BuildWorld(scene, o, error)) return state.SkipWithError(error.c_str());
        // The longest frame of the start-up is the one that rebuilds the shop.
        double frameMs = 0;
        auto timed = [&] {
            auto f0 = Clock::now();
            scene.Frame(kFrame);
            frameMs = std::max(frameMs, std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
        };
        for (int i = 0; i < 600 && !StoreManager::instance; ++i) timed();
        if (!StoreManager::instance) return state.SkipWithError("the shop was not restored");
        timed();
        wholeMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        restoreMs += frameMs;
        stock = InventoryManager::instance ? InventoryManager::instance->GetStockCount() : -1;
        ++n;
    }
    state.counters["restore_frame_ms"] = restoreMs / n;
    state.counters["build_to_restored_ms"] = wholeMs / n;
    state.counters["stock"] = stock;
}
BENCHMARK(RestoreFrame)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
