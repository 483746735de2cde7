// Frames per second of the real shop in a 1280 × 720 window, on a chosen
// save: shop_window_bench fresh|stress|PRODUCTS [frames] [street]. With
// "street" every pedestrian of the pool is out walking. The save is made
// in a child process first (so this process's memory is the game's alone),
// copied, and the game started on the copy; frames are unpaced, drawn from
// the player's starting view. Needs a display (run under Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 for the software-rendering figure).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/WindowHost.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "store/InventoryManager.h"
#include "support/ShopSaves.h"

namespace
{
double Percentile(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}
}

int main(int argc, char** argv)
{
    std::string kind = argc > 1 ? argv[1] : "fresh";
    int frames = argc > 2 ? std::stoi(argv[2]) : 600;
    const bool street = argc > 3 && std::string(argv[3]) == "street";
    Log::SetConsole(false);
    auto tmp = std::filesystem::temp_directory_path();
    std::string saved = (tmp / ("pr-bench-window-save-" + kind)).string();
    std::string dir = (tmp / ("pr-bench-window-" + kind)).string();

    pid_t child = fork();
    if (child == 0)
    {
        std::string error;
        int n = ShopSaves::Make(saved, kind, error);
        if (n < 0) std::fprintf(stderr, "save: %s\n", error.c_str());
        std::fflush(nullptr);
        _exit(n < 0 ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "the %s save could not be made\n", kind.c_str());
        return 1;
    }
    std::string error;
    if (!ShopSaves::Copy(saved, dir, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    Scene scene;
    Options options;
    if (const char* w = std::getenv("PR_BENCH_WIDTH")) { options.width = std::atoi(w); options.height = options.width * 9 / 16; }
    WindowHost host(options);
    if (!ShopSaves::Start(scene, dir, error) || !host.Open(scene, error))
    {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        return 1;
    }
    scene.clock.targetFrameRate = -1;  // unpaced: measure what the machine can draw
    for (int i = 0; i < 120 && host.Pump(); ++i)
    {
        scene.Frame(1.0 / 60.0);
        host.Present();
    }
    // Past the loading screen and the start panel, to the game's own view.
    ShopSaves::PastTheFrontEnd(scene, 600, [&] {
        host.Pump();
        host.Present();
    });
    const int walking = street ? ShopSaves::FillStreet(scene) : 0;
    auto& renderer = scene.Service<Renderer>();
    long long calls = 0;
    std::vector<double> ms;
    auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (int drawn = 0; drawn < frames && host.Pump(); ++drawn)
    {
        scene.Frame(1.0 / 60.0);
        host.Present();
        auto now = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        calls += renderer.drawCalls();
    }
    double seconds = std::chrono::duration<double>(last - start).count();
    // Vertices the last frame sent down: the view's instances, and the shadow casters'.
    auto vertices = [](const RenderBatches* b) {
        long long n = 0;
        if (b)
            for (const DrawBatch& d : b->batches()) n += static_cast<long long>(d.count) * static_cast<long long>(d.mesh->vertices().size());
        return n;
    };
    const RenderFrame& lastFrame = renderer.lastFrame();
    auto n = static_cast<double>(ms.size());
    int stock = InventoryManager::instance ? InventoryManager::instance->GetStockCount() : -1;
    std::printf("shop window %dx%d, %s save (%d shelved, %d pedestrians sent out): %zu frames in %.2f s = %.1f fps mean, %.1f fps median, "
                "frame p50 %.2f ms p99 %.2f ms, %.1f draw calls per frame, %d batches, %d instances, "
                "%lld vertices in view, %lld + %lld in still + moving shadow casters, peak RSS %.0f MB\n",
                renderer.viewWidth(), renderer.viewHeight(), kind.c_str(), stock, walking, ms.size(), seconds, n / seconds, 1000.0 / Percentile(ms, 0.5), Percentile(ms, 0.5),
                Percentile(ms, 0.99), n > 0 ? static_cast<double>(calls) / n : 0.0, renderer.batchCount(),
                renderer.instanceCount(), vertices(lastFrame.batches), lastFrame.light.shadows ? vertices(lastFrame.Casters()) : 0LL,
                lastFrame.light.shadows ? vertices(lastFrame.movingCasters) : 0LL,
                ShopSaves::PeakResidentMegabytes());
    return 0;
}
