// The pause save of the stress shop (20 full shelving units, 100 full
// cartons) against one plain atomic write of the same bytes: the goal is a
// pause at most twice the plain write, in CPU time. Each pause follows a real
// change to the shop (range 1, see kChanges), so the pause does the work a
// player's pause does: every unit, carton and manager records itself, the
// changed files are written as one set (every new file written and flushed,
// then a commit record, then the switch), the unchanged ones are left alone.
// The plain write is one file holding the whole save (all its files, as they
// stand after the pause); "written_*" compares with one plain write of only
// the files the pause wrote.
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/DataSystem.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"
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
// `scene` from a fresh copy of its save and started as a player starts it.
std::string BuildStressShop(Scene& scene)
{
    std::string error;
    const std::string saved = kDir + "-stress";
    static const int products = ShopSaves::Make(saved, "stress", error);
    if (products < 0) return error.empty() ? "the stress save could not be made" : error;
    if (products < 1000) return "only " + std::to_string(products) + " products on the shelves";
    if (!ShopSaves::Copy(saved, kDir, error) || !ShopSaves::Start(scene, kDir, error)) return error;
    ShopSaves::PastTheFrontEnd(scene);  // the start panel gone: the day's managers run, as in play
    return {};
}

/// What changes in the shop before each pause.
enum Change
{
    kNothing,     ///< a pause right after a pause
    kClock,       ///< the day's clock moved on a minute (the player file)
    kStats,       ///< one more satisfied customer (the statistics file)
    kUnit,        ///< one shelving unit moved a little (the shelving file)
    kCarton,      ///< one carton moved a little (the carton file)
    kEachKind,    ///< all four of the above at once
    kEverything,  ///< the clock, the statistics, every unit and every carton moved
};

/// Makes the change; `step` alternates the direction, so nothing drifts away.
bool MakeChange(Scene& scene, int change, int step)
{
    const float dx = step % 2 == 0 ? 0.01f : -0.01f;
    auto move = [dx](Transform& t) { t.SetPosition(t.position() + glm::vec3(dx, 0, 0)); };
    DayManager* day = DayManager::instance.Get();
    std::vector<DayStatsManager*> stats = scene.FindObjectsOfType<DayStatsManager>();
    std::vector<ShelvingSystem*> units = scene.FindObjectsOfType<ShelvingSystem>();
    std::vector<ProductBox*> cartons = scene.FindObjectsOfType<ProductBox>();
    if (!day || stats.empty() || units.size() < 20 || cartons.size() < 100) return false;
    const bool all = change == kEachKind || change == kEverything;
    if (change == kClock || all) day->currentMinutes = day->currentMinutes >= 58 ? 1 : day->currentMinutes + 1;
    if (change == kStats || all) stats.front()->satisfiedCustomers += 1;
    if (change == kUnit || change == kEachKind) move(units[static_cast<size_t>(step) % units.size()]->transform());
    if (change == kCarton || change == kEachKind) move(cartons[static_cast<size_t>(step) % cartons.size()]->transform());
    if (change == kEverything)
    {
        for (ShelvingSystem* u : units) move(u->transform());
        for (ProductBox* c : cartons) move(c->transform());
    }
    return true;
}

/// CPU and wall seconds of one plain atomic write of the text.
std::pair<double, double> PlainWrite(const std::string& path, const std::string& text)
{
    const double c0 = CpuSeconds(), w0 = WallSeconds();
    Storage::WriteText(path, text);
    return {CpuSeconds() - c0, WallSeconds() - w0};
}

void PauseSave(benchmark::State& state)
{
    Log::SetConsole(false);
    Scene scene;
    if (std::string error = BuildStressShop(scene); !error.empty()) return state.SkipWithError(error.c_str());
    Storage::SetFlushToDisk(state.range(0) != 0);
    const int change = static_cast<int>(state.range(1));
    DataManager& data = *DataManager::instance;
    constexpr size_t kFiles = DataSystem::_dataPaths.size();
    // A first pause writes what the restore left to write, as a game's first pause does.
    scene.Pause(true);
    scene.Pause(false);
    double pauseCpu = 0, pauseWall = 0, plainCpu = 0, plainWall = 0, writtenCpu = 0, writtenWall = 0;
    double bytes = 0, writtenBytes = 0, files = 0, setCpu = 0;
    int n = 0, step = 0;
    for (auto _ : state)
    {
        if (!MakeChange(scene, change, step++)) return state.SkipWithError("the stress shop is not all there");
        std::array<int, kFiles> writesBefore{};
        for (size_t f = 0; f < kFiles; ++f) writesBefore[f] = data.WriteCount(static_cast<SaveFileType>(f));
        const int setsBefore = data.SetCount();
        const double c0 = CpuSeconds(), w0 = WallSeconds();
        scene.Pause(true);
        const double c1 = CpuSeconds(), w1 = WallSeconds();
        scene.Pause(false);
        if (data.SetCount() != setsBefore + (change == kNothing ? 0 : 1))
            return state.SkipWithError(change == kNothing ? "an unchanged shop was written" : "the pause did not write one set");
        // The same bytes the plain way: the whole save, and the files this pause wrote.
        std::string all, wrote;
        std::vector<std::pair<SaveFileType, std::string>> set;
        for (size_t f = 0; f < kFiles; ++f)
        {
            const auto type = static_cast<SaveFileType>(f);
            std::string text = Storage::ReadText(DataSystem::FullPath(type)).value_or("");
            if (data.WriteCount(type) != writesBefore[f])
            {
                wrote += text;
                set.emplace_back(type, text);
            }
            all += text;
        }
        // The pause's own set once more (the same bytes): the file work alone.
        const int wroteFiles = static_cast<int>(set.size());
        if (!set.empty())
        {
            const double s0 = CpuSeconds();
            DataSystem::SaveSet(std::move(set));
            setCpu += CpuSeconds() - s0;
        }
        const auto [cpu, wall] = PlainWrite(kDir + "/plain.json", all);
        if (!wrote.empty())
        {
            const auto [cpuW, wallW] = PlainWrite(kDir + "/plain-written.json", wrote);
            writtenCpu += cpuW;
            writtenWall += wallW;
        }
        pauseCpu += c1 - c0;
        pauseWall += w1 - w0;
        plainCpu += cpu;
        plainWall += wall;
        bytes += static_cast<double>(all.size());
        writtenBytes += static_cast<double>(wrote.size());
        files += wroteFiles;
        ++n;
    }
    state.counters["pause_cpu_us"] = 1e6 * pauseCpu / n;
    state.counters["plain_cpu_us"] = 1e6 * plainCpu / n;
    state.counters["cpu_ratio"] = pauseCpu / plainCpu;
    state.counters["pause_wall_us"] = 1e6 * pauseWall / n;
    state.counters["plain_wall_us"] = 1e6 * plainWall / n;
    state.counters["wall_ratio"] = pauseWall / plainWall;
    state.counters["bytes"] = bytes / n;
    state.counters["set_cpu_us"] = 1e6 * setCpu / n;  // of the pause: writing its set
    state.counters["files_written"] = files / n;
    state.counters["written_bytes"] = writtenBytes / n;
    // Every run carries every counter (a CSV table has one set of columns); 0 when nothing was written.
    state.counters["written_plain_cpu_us"] = 1e6 * writtenCpu / n;
    state.counters["written_cpu_ratio"] = writtenCpu > 0 ? pauseCpu / writtenCpu : 0;
    state.counters["written_wall_ratio"] = writtenWall > 0 ? pauseWall / writtenWall : 0;
}
// Argument 1: every write flushed to disk (as the game does); 0: without the
// flushes, which shows the cost of the work apart from the disk. Argument 2:
// the change before each pause (see Change).
BENCHMARK(PauseSave)
    ->ArgNames({"flush", "change"})
    ->ArgsProduct({{1}, {kNothing, kClock, kStats, kUnit, kCarton, kEachKind, kEverything}})
    ->Args({0, kEverything})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Where a pause goes, part by part, when everything changed: the units and
// cartons recording themselves is the rest of the pause.
void PauseSaveParts(benchmark::State& state)
{
    Log::SetConsole(false);
    Scene scene;
    if (std::string error = BuildStressShop(scene); !error.empty()) return state.SkipWithError(error.c_str());
    DataManager& data = *DataManager::instance;
    double printCpu = 0, textCpu = 0, setCpu = 0;
    int n = 0;
    for (auto _ : state)
    {
        std::vector<std::string> problems;
        const double c0 = CpuSeconds();
        std::string prints = RecordPrint::Of(data.boxData) + RecordPrint::Of(data.shelvingSystemData) +
                             RecordPrint::Of(data.playerData) + RecordPrint::Of(data.sessionStatsData) +
                             RecordPrint::Of(data.crateData);
        const double c1 = CpuSeconds();
        std::vector<std::pair<SaveFileType, std::string>> texts;
        texts.emplace_back(SaveFileType::BoxData, RecordJson::Write(data.boxData, problems));
        texts.emplace_back(SaveFileType::ShelvingSystem, RecordJson::Write(data.shelvingSystemData, problems));
        texts.emplace_back(SaveFileType::PlayerData, RecordJson::Write(data.playerData, problems));
        texts.emplace_back(SaveFileType::SessionStats, RecordJson::Write(data.sessionStatsData, problems));
        texts.emplace_back(SaveFileType::CrateData, RecordJson::Write(data.crateData, problems));
        const double c2 = CpuSeconds();
        // The same bytes again, so the game's own knowledge of its files stays true.
        DataSystem::SaveSet(texts);
        const double c3 = CpuSeconds();
        benchmark::DoNotOptimize(prints);
        printCpu += c1 - c0;
        textCpu += c2 - c1;
        setCpu += c3 - c2;
        ++n;
    }
    state.counters["print_cpu_us"] = 1e6 * printCpu / n;
    state.counters["text_cpu_us"] = 1e6 * textCpu / n;
    state.counters["set_write_cpu_us"] = 1e6 * setCpu / n;
}
BENCHMARK(PauseSaveParts)->Iterations(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
