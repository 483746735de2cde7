// Cost of one headless frame of the authored scene, and of a hub raise.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"

namespace
{
// Times two separate things: a frame of the built world with no window, taken after 120 frames of
// run-in, and one raise of a float event to 1, 10 or 100 subscribers whose handler does almost
// nothing.
struct Listener : Component
{
    int hits = 0;
    void OnValue(float v) { hits += v > 0.0f ? 1 : 0; }
};

void HeadlessFrame(benchmark::State& state)
{
    Log::SetConsole(false);
    auto dir = std::filesystem::temp_directory_path() / "pr-bench-frame";
    // Clears what an earlier run left behind, so that the world is built from the same empty
    // folder every time.
    std::filesystem::remove_all(dir);
    Scene scene;
    WorldOptions o;
    o.dataDir = dir.string();
    std::string error;
    if (!BuildWorld(scene, o, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) scene.Frame(1.0 / 60.0);  // past start-up
    for (auto _ : state) scene.Frame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

void EventRaise(benchmark::State& state)
{
    Scene scene;
    static Event<float> probe("benchProbe");
    std::vector<Listener*> listeners;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto& l = scene.CreateObject("L").AddComponent<Listener>();
        probe.Subscribe(&l, &Listener::OnValue);
        listeners.push_back(&l);
    }
    for (auto _ : state) probe.Raise(1.0f);
    // The event is static and outlives this scene, so the listeners leave it before the scene
    // goes; the next argument's count then starts from none.
    for (auto* l : listeners) probe.Unsubscribe(l, &Listener::OnValue);
}
BENCHMARK(EventRaise)->Arg(1)->Arg(10)->Arg(100);
}

BENCHMARK_MAIN();
