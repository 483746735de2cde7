// The pause save of the stress shop (20 full shelving units, 100 full
// cartons) against one plain atomic write of the same bytes: the goal is a
// pause at most twice the plain write, in CPU time. The pause writes its
// files as one set (every new file written and flushed, then a commit
// record, then the switch); the plain write is one file holding all of them.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/DataSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "support/ShopSaves.h"

namespace
{
const std::string kDir = (std::filesystem::temp_directory_path() / "pr-bench-save").string();

double CpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
double WallSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The stress shop as the generator makes it (once per process), restored in
// `scene` from a fresh copy of its save.
std::string BuildStressShop(Scene& scene)
{
    std::string error;
    const std::string saved = kDir + "-stress";
    static const int products = ShopSaves::Make(saved, "stress", error);
    if (products < 0) return error.empty() ? "the stress save could not be made" : error;
    if (products < 1000) return "only " + std::to_string(products) + " products on the shelves";
    if (!ShopSaves::Copy(saved, kDir, error) || !ShopSaves::Start(scene, kDir, error)) return error;
    return {};
}

void PauseSaveAsOneSet(benchmark::State& state)
{
    Log::SetConsole(false);
    Scene scene;
    if (std::string error = BuildStressShop(scene); !error.empty()) return state.SkipWithError(error.c_str());
    Storage::SetFlushToDisk(state.range(0) != 0);
    DataManager& data = *DataManager::instance;
    double pauseCpu = 0, pauseWall = 0, plainCpu = 0, plainWall = 0, bytes = 0, textCpu = 0, setCpu = 0, eachCpu = 0;
    int n = 0;
    for (auto _ : state)
    {
        const int setsBefore = data.SetCount();
        const size_t bytesBefore = data.BytesWritten();
        double c0 = CpuSeconds(), w0 = WallSeconds();
        scene.Pause(true);
        double c1 = CpuSeconds(), w1 = WallSeconds();
        scene.Pause(false);
        if (data.SetCount() != setsBefore + 1) return state.SkipWithError("the pause did not write one set");
        // The same bytes as one plain atomic write.
        std::string all;
        for (size_t f = 0; f < DataSystem::_dataPaths.size(); ++f)
            if (auto text = Storage::ReadText(DataSystem::FullPath(static_cast<SaveFileType>(f)))) all += *text;
        bytes = static_cast<double>(data.BytesWritten() - bytesBefore);
        double c2 = CpuSeconds(), w2 = WallSeconds();
        Storage::WriteText(kDir + "/plain.json", all);
        double c3 = CpuSeconds(), w3 = WallSeconds();
        // The same files, each as a plain atomic write of its own.
        std::vector<std::string> each;
        for (size_t f = 0; f < DataSystem::_dataPaths.size(); ++f)
            each.push_back(Storage::ReadText(DataSystem::FullPath(static_cast<SaveFileType>(f))).value_or(""));
        double c7 = CpuSeconds();
        for (size_t f = 0; f < each.size(); ++f) Storage::WriteText(kDir + "/plain" + std::to_string(f) + ".json", each[f]);
        eachCpu += CpuSeconds() - c7;
        // Where the pause goes: making the texts, and writing them as a set.
        std::vector<std::pair<SaveFileType, std::string>> texts;
        std::vector<std::string> problems;
        double c4 = CpuSeconds();
        texts.emplace_back(SaveFileType::BoxData, RecordJson::Write(data.boxData, problems));
        texts.emplace_back(SaveFileType::ShelvingSystem, RecordJson::Write(data.shelvingSystemData, problems));
        texts.emplace_back(SaveFileType::PlayerData, RecordJson::Write(data.playerData, problems));
        texts.emplace_back(SaveFileType::SessionStats, RecordJson::Write(data.sessionStatsData, problems));
        double c5 = CpuSeconds();
        DataSystem::SaveSet(texts);
        double c6 = CpuSeconds();
        textCpu += c5 - c4;
        setCpu += c6 - c5;
        pauseCpu += c1 - c0;
        pauseWall += w1 - w0;
        plainCpu += c3 - c2;
        plainWall += w3 - w2;
        ++n;
    }
    state.counters["pause_cpu_us"] = 1e6 * pauseCpu / n;
    state.counters["plain_cpu_us"] = 1e6 * plainCpu / n;
    state.counters["cpu_ratio"] = pauseCpu / plainCpu;
    state.counters["cpu_ratio_per_file"] = pauseCpu / eachCpu;
    state.counters["pause_wall_us"] = 1e6 * pauseWall / n;
    state.counters["plain_wall_us"] = 1e6 * plainWall / n;
    state.counters["wall_ratio"] = pauseWall / plainWall;
    state.counters["bytes"] = bytes;
    state.counters["text_cpu_us"] = 1e6 * textCpu / n;
    state.counters["set_write_cpu_us"] = 1e6 * setCpu / n;
}
// Argument 1: every write flushed to disk (as the game does); 0: without the
// flushes, which shows the cost of the work apart from the disk.
BENCHMARK(PauseSaveAsOneSet)->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
