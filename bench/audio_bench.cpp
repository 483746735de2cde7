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
// Every clip of the bank made afresh each iteration, as the game's first
// build makes them (the two tunes and the machines on threads of their own).
void WholeBank(benchmark::State& state)
{
    size_t clips = 0;
    for (auto _ : state)
    {
        std::vector<SoundBank::Entry> all = SoundBank::MakeAll();
        clips = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(WholeBank)->Unit(benchmark::kMillisecond);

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
