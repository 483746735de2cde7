// The street at its busiest: a headless frame of the stress shop with every
// pedestrian of the pool out walking (range 1), beside the same frame with
// the street empty (range 0). Reports the p50 and p99 frame cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"
#include "support/ShopSaves.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void StreetFrame(benchmark::State& state)
{
    Log::SetConsole(false);
    std::string error;
    const std::string dir = std::filesystem::temp_directory_path().string() + "/pr-bench-pedestrians";
    if (ShopSaves::Make(dir, "stress", error) < 0 || !error.empty()) return state.SkipWithError(error.c_str());
    Scene scene;
    if (!ShopSaves::Start(scene, dir, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);  // start-up, cartons settle
    ShopSaves::PastTheFrontEnd(scene);                   // the start panel gone: the orders and tutorial on
    PoolingManager* pools = PoolingManager::Instance.Get();
    if (!pools || !NpcManager::instance) return state.SkipWithError("the pedestrians were not built");
    const bool busy = state.range(0) != 0;
    if (busy)
        ShopSaves::FillStreet(scene);
    else
    {
        NpcManager::instance->startNpc = false;
        pools->ResetPool(PoolName::Npc);
    }
    for (int i = 0; i < 600; ++i) scene.Frame(kFrame);  // ten seconds along their paths
    if (!busy) pools->ResetPool(PoolName::Npc);  // the one release that was already pending when the loop was stopped
    std::vector<double> us;
    int least = pools->InUseCount(PoolName::Npc);
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        scene.Frame(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        least = std::min(least, pools->InUseCount(PoolName::Npc));
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["walking_least"] = least;
    state.counters["pool"] = static_cast<double>(pools->Find(PoolName::Npc)->size());
}
BENCHMARK(StreetFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
