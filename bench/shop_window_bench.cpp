// Frames per second of the real shop in a 1280 × 720 window, and the draw
// calls per frame. Needs a display (run under Xvfb with LIBGL_ALWAYS_SOFTWARE=1
// for the software-rendering figure).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/WindowHost.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::stoi(argv[1]) : 600;
    Log::SetConsole(false);
    auto dir = std::filesystem::temp_directory_path() / "pr-bench-window";
    std::filesystem::remove_all(dir);
    Scene scene;
    WorldOptions world;
    world.dataDir = dir.string();
    std::string error;
    if (!BuildWorld(scene, world, error))
    {
        std::fprintf(stderr, "world: %s\n", error.c_str());
        return 1;
    }
    Options options;
    WindowHost host(options);
    if (!host.Open(scene, error))
    {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        return 1;
    }
    scene.clock.targetFrameRate = -1;  // unpaced: measure what the machine can draw
    for (int i = 0; i < 120 && host.Pump(); ++i)
    {
        scene.Frame(1.0 / 60.0);
        host.Present();
    }
    auto& renderer = scene.Service<Renderer>();
    long long calls = 0;
    auto start = std::chrono::steady_clock::now();
    int drawn = 0;
    for (; drawn < frames && host.Pump(); ++drawn)
    {
        scene.Frame(1.0 / 60.0);
        host.Present();
        calls += renderer.drawCalls();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("shop window 1280x720: %d frames in %.2f s = %.1f fps, %.1f draw calls per frame, %d batches, %d instances\n",
                drawn, seconds, drawn / seconds, drawn ? static_cast<double>(calls) / drawn : 0.0, renderer.batchCount(),
                renderer.instanceCount());
    return 0;
}
