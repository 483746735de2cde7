// Driving through the town: the stress shop headless with the bike and the
// van both driven (pedal down, turning), the town's static colliders around
// them. DrivingFrame (range 0: the van boarded and driven; range 1: the same
// with the bike loose on the road too, its controller on) reports the p50 and p99 cost of
// a whole frame at 60 Hz; each frame runs about one physics step of both
// vehicles' wheel rays, springs and tyres.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FPS_Constaints.h"
#include "delivery/CargoVehicle.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/ShopSaves.h"
#include "vehicles/BicycleVehicle.h"
#include "vehicles/KtVehicleController.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void DrivingFrame(benchmark::State& state)
{
    Log::SetConsole(false);
    std::string error;
    const std::string dir = std::filesystem::temp_directory_path().string() + "/pr-bench-driving";
    if (ShopSaves::Make(dir, "stress", error) < 0 || !error.empty()) return state.SkipWithError(error.c_str());
    Scene scene;
    if (!ShopSaves::Start(scene, dir, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);
    SceneObject* bike = scene.Find("Town/Bike");
    SceneObject* van = scene.Find("Town/Van");
    if (!bike || !van) return state.SkipWithError("the vehicles were not built");
    const bool both = state.range(0) != 0;
    // Boarded as a player boards: a parcel on board, then the driving state.
    auto* rider = van->GetComponent<CargoVehicle>();
    rider->isUnlocked = true;
    rider->itemCount = 1;
    FPS_Constaints::driverStateEnable.Raise(VehicelType::DeliveryVan);
    if (both)
    {
        // The bike runs loose beside it, its controller on.
        bike->GetComponent<Rigidbody>()->SetKinematic(false);
        bike->GetComponent<BicycleVehicle>()->SetEnabled(true);
    }
    auto& tc = TouchControls::Of(scene);
    tc.SetButton("Accelerate", true);
    tc.SetButton("TurnRight", true);
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);
    std::vector<double> us;
    const int64_t steps0 = scene.Service<PhysicsWorld>().stepCount();
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        scene.Frame(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["steps"] = static_cast<double>(scene.Service<PhysicsWorld>().stepCount() - steps0);
    state.counters["driven"] = rider->IsDriven() ? 1 : 0;
    state.counters["speed_kmh"] = glm::length(van->GetComponent<Rigidbody>()->velocity()) * 3.6;
    state.counters["bike_kmh"] = glm::length(bike->GetComponent<Rigidbody>()->velocity()) * 3.6;
}
BENCHMARK(DrivingFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
