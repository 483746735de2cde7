// The authored town at its fullest: the stress shop (20 full shelving units,
// 100 full cartons), every pedestrian of the pool out walking, the ads
// manager on the game's own house network (its banner, its interstitial
// countdown) and, with range 1, the van boarded and driven round in a
// circle on the road (pedal down, turning right) by the driving buttons. HeadlessFrame reports the p50 and p99 cost of a whole frame
// at 60 Hz with the null back ends; WindowFrame draws the same town in a
// 1280 × 720 (or 800 × 600) window from the player's starting view, unpaced, and reports
// the median frame rate (needs a display: run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 for the software rasteriser's figure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/FPS_Constaints.h"
#include "delivery/CargoVehicle.h"
#include "app/Options.h"
#include "app/WindowHost.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "pools/PoolingManager.h"
#include "store/InventoryManager.h"
#include "support/ShopSaves.h"
#include "support/TownLoad.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
const std::string kTmp = std::filesystem::temp_directory_path().string();

double Percentile(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

/// The stress save, made once per process; its folder, or empty with `error`.
std::string StressSave(std::string& error)
{
    static std::string made, failed;
    if (!failed.empty()) return error = failed, std::string();
    if (!made.empty()) return made;
    Log::SetConsole(false);
    const std::string dir = kTmp + "/pr-bench-town-save";
    if (ShopSaves::Make(dir, "stress", error) < 0 || !error.empty()) return failed = error.empty() ? "no save" : error, std::string();
    return made = dir;
}

/// Boards the van as a player does (a parcel on board, then the driving
/// state) and holds the pedal and the right turn down; false with `error`.
bool DriveVan(Scene& scene, std::string& error)
{
    SceneObject* van = scene.Find("Town/Van");
    CargoVehicle* cargo = van ? van->GetComponent<CargoVehicle>() : nullptr;
    if (!cargo) return error = "the van was not built", false;
    cargo->isUnlocked = true;
    cargo->itemCount = 1;
    FPS_Constaints::driverStateEnable.Raise(VehicelType::DeliveryVan);
    auto& buttons = TouchControls::Of(scene);
    buttons.SetButton("Accelerate", true);
    buttons.SetButton("TurnRight", true);
    return true;
}

/// The van's speed in km/h, or -1 without a van.
double VanSpeed(Scene& scene)
{
    SceneObject* van = scene.Find("Town/Van");
    Rigidbody* body = van ? van->GetComponent<Rigidbody>() : nullptr;
    return body ? glm::length(body->velocity()) * 3.6 : -1.0;
}

/// Starts the game on a copy of the stress save and fills the town (the van driven with `van`); false with `error`.
bool StartFullTown(Scene& scene, const std::string& copy, bool van, std::string& error)
{
    const std::string saved = StressSave(error);
    if (saved.empty() || !ShopSaves::Copy(saved, copy, error)) return false;
    if (!ShopSaves::Start(scene, copy, error)) return false;
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);  // start-up, cartons settle, the banner loads
    ShopSaves::PastTheFrontEnd(scene);                   // the start panel gone, as a player starts
    if (!AdsManager::instance) return error = "the ads manager was not built", false;
    if (TownLoad::FillStreet(scene) < TownLoad::PoolSize()) return error = "not every pedestrian went out", false;
    return !van || DriveVan(scene, error);
}

/// Counters every figure carries: what the town held while it was measured.
void Describe(benchmark::State& state, Scene& scene, int leastWalking)
{
    AdsManager* ads = AdsManager::instance.Get();
    state.counters["walking_least"] = leastWalking;
    state.counters["pool"] = TownLoad::PoolSize();
    state.counters["stock"] = InventoryManager::instance ? InventoryManager::instance->GetStockCount() : -1;
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["banner"] = ads && ads->BannerShown() ? 1 : 0;
    state.counters["ad_loop_armed"] = ads && ads->interstitialLoaded ? 1 : 0;
    state.counters["ad_shows"] = ads ? ads->interstitialShows + ads->rewardedShows : -1;
    state.counters["van_kmh"] = VanSpeed(scene);
}

void HeadlessFrame(benchmark::State& state)
{
    std::string error;
    Scene scene;
    if (!StartFullTown(scene, kTmp + "/pr-bench-town-headless", state.range(0) != 0, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 600; ++i) scene.Frame(kFrame);  // ten seconds along their paths
    PoolingManager* pools = PoolingManager::Instance.Get();
    int least = pools->InUseCount(PoolName::Npc);
    std::vector<double> us;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        scene.Frame(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        least = std::min(least, pools->InUseCount(PoolName::Npc));
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    Describe(state, scene, least);
}
BENCHMARK(HeadlessFrame)->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void WindowFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under Xvfb)");
    std::string error;
    Scene scene;
    Options options;
    options.width = static_cast<int>(state.range(1));
    options.height = static_cast<int>(state.range(2));
    WindowHost host(options);
    if (!StartFullTown(scene, kTmp + "/pr-bench-town-window", state.range(0) != 0, error) || !host.Open(scene, error))
        return state.SkipWithError(error.c_str());
    scene.clock.targetFrameRate = -1;  // unpaced: what the machine can draw
    for (int i = 0; i < 120 && host.Pump(); ++i)
    {
        scene.Frame(kFrame);
        host.Present();
    }
    PoolingManager* pools = PoolingManager::Instance.Get();
    int least = pools->InUseCount(PoolName::Npc);
    std::vector<double> ms;
    auto last = Clock::now();
    for (auto _ : state)
    {
        if (!host.Pump()) break;
        scene.Frame(kFrame);
        host.Present();
        auto now = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        least = std::min(least, pools->InUseCount(PoolName::Npc));
    }
    auto& renderer = scene.Service<Renderer>();
    state.counters["fps_median"] = 1000.0 / Percentile(ms, 0.5);
    state.counters["frame_p50_ms"] = Percentile(ms, 0.5);
    state.counters["frame_p99_ms"] = Percentile(ms, 0.99);
    state.counters["width"] = renderer.viewWidth();
    state.counters["height"] = renderer.viewHeight();
    state.counters["draw_calls"] = renderer.drawCalls();
    Describe(state, scene, least);
}
// Ranges: the van driven (1) or not, the window's width and height.
BENCHMARK(WindowFrame)->Args({0, 1280, 720})->Args({1, 1280, 720})->Args({1, 800, 600})->Iterations(300)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
