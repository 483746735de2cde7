// Time to synthesise sound clips, and the cost of audio bookkeeping per frame.
// Run from a release build: audio_bench. The whole bank is made once at start
// (on several threads) and should take well under 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/sounds/AmbientRecipes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "core/sounds/EffectRecipes.h"
#include "core/sounds/MusicRecipes.h"
#include "core/sounds/SoundBank.h"
#include "platform/scene/Scene.h"

namespace
{
void WholeBankOnce(benchmark::State& state)
{
    // The bank is built once per process: report that one build.
    double seconds = SoundBank::Build();
    for (auto _ : state) benchmark::DoNotOptimize(SoundBank::All().size());
    state.counters["build_ms"] = seconds * 1000.0;
}
BENCHMARK(WholeBankOnce)->Iterations(1);

void ShopTune(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(MusicRecipes::ShopTune());
}
BENCHMARK(ShopTune)->Unit(benchmark::kMillisecond);

void EffectsAndSteps(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(EffectRecipes::CashSound());
        benchmark::DoNotOptimize(EffectRecipes::ShopOpenSound());
        benchmark::DoNotOptimize(AmbientRecipes::IndoorStep(0));
        benchmark::DoNotOptimize(AmbientRecipes::GrassStep(0));
    }
}
BENCHMARK(EffectsAndSteps)->Unit(benchmark::kMillisecond);

void Siren(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(AmbientRecipes::Siren());
}
BENCHMARK(Siren)->Unit(benchmark::kMillisecond);

// A frame with `n` spatial sources, each with a looping clip (null back end).
void FrameWithSources(benchmark::State& state)
{
    AudioSystem::Init(true);
    Scene scene;
    ClipPtr clip = SoundBank::Get("VanEngine");
    for (int i = 0; i < state.range(0); ++i)
    {
        auto& s = scene.CreateObject("Source").AddComponent<AudioSource>(clip);
        s.spatial = true;
        s.SetLoop(true);
        s.Play();
    }
    for (auto _ : state) scene.Frame(1.0 / 60.0);
}
BENCHMARK(FrameWithSources)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
