#include "app/Program.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "app/FrameRateMeter.h"
#include "app/InputSession.h"
#include "app/Script.h"
#include "app/WindowHost.h"
#include "platform/audio/AudioSystem.h"
#include "app/TraceWriter.h"
#include "core/SingleEntrySequencer.h"
#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"
#include "store/StoreManager.h"

namespace
{
// SIGTERM and SIGINT end the program promptly at any moment. While the shop
// is still being loaded there is nothing new to save (and a half-built shop
// must not be saved), so the process ends at once; once the scene is up the
// frame loop stops after its frame and the application pause is delivered,
// which saves. A second signal ends it at once whatever it is doing.
std::atomic<int> interrupted{0};
std::atomic<bool> loading{true};
void OnSignal(int sig)
{
    if (loading.load() || interrupted.load() != 0) ::_exit(128 + sig);
    interrupted.store(sig);
}

/// True once the start-up sequencer has switched on every manager (the shop is restored).
bool StartUpDone()
{
    SingleEntrySequencer* sequencer = SingleEntrySequencer::instance.Get();
    if (!sequencer) return false;
    for (const Ref<SceneObject>& manager : sequencer->managerSequence)
        if (manager && !manager->activeSelf()) return false;
    return true;
}

// The start-up's milestones as log lines, once each: the first frame on the
// screen, and the first one with the saved shop rebuilt (a launch is timed by them).
void LogStartMilestones(bool& first, bool& restored)
{
    if (!first) Log::Info("Start: first frame drawn");
    first = true;
    if (!restored && StoreManager::instance) Log::Info("Start: first frame drawn with the shop restored");
    restored = restored || StoreManager::instance;
}
}

int RunProgram(const Options& given)
{
    Options options = given;
    LogLevel consoleLevel = LogLevel::Info;
    Log::ParseLevel(options.logLevel, consoleLevel);
    Log::SetConsoleLevel(consoleLevel);
    std::vector<ScriptLine> script;
    // A run given a script (even one with no commands) ends with it when headless.
    const bool hasScript = !options.script.empty();
    std::string error;
    // A replay takes over the recorded seed, frame time and start files; a recording copies the start files now.
    InputSession session;
    if (!session.Prepare(options, error))
    {
        std::fprintf(stderr, "pantry-run: %s\n", error.c_str());
        return 2;
    }
    if (!options.script.empty() && !LoadScript(options.script, script, error))
    {
        std::fprintf(stderr, "pantry-run: %s\n", error.c_str());
        return 2;
    }
    TraceWriter trace;
    if (options.headless && !options.screenshots.empty())
    {
        std::fprintf(stderr, "pantry-run: --screenshot needs a window (drop --headless)\n");
        return 2;
    }
    if (!options.trace.empty() && !trace.Open(options.trace, error))
    {
        std::fprintf(stderr, "pantry-run: %s\n", error.c_str());
        return 2;
    }

    loading = true;
    interrupted = 0;
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);

    int traceSink = 0;
    if (trace.IsOpen())
    {
        traceSink = Log::AddSink([&trace](LogLevel level, const std::string& text) { trace.LogLine(level, text); });
        EventHub::SetTraceHook([&trace](const std::string& name, const nlohmann::json& args) { trace.Event(name, args); },
                               options.traceAll);
    }

    int exitCode = 0;
    {
        Scene scene;
        scene.Service<FrameRateMeter>();  // measures from the first frame on (report fps)
        trace.Attach(scene);
        WorldOptions world;
        world.dataDir = options.dataDir;
        world.seed = options.seed;
        world.headless = options.headless;
        world.ads = options.ads;
        world.daySpeed = static_cast<float>(options.daySpeed);
        if (options.headless) AudioSystem::Init(true);
        WindowHost host(options, &session.Attach(scene));
        bool windowed = !options.headless;
        if (!BuildWorld(scene, world, error))
        {
            // Printed once; the trace holds it as well.
            trace.Record("startError", error);
            std::fprintf(stderr, "pantry-run: cannot start: %s\n", error.c_str());
            exitCode = 2;
        }
        else if (windowed && !host.Open(scene, error))
        {
            std::fprintf(stderr, "pantry-run: cannot open a window: %s (use --headless to run without one)\n",
                         error.c_str());
            exitCode = 1;
        }
        else
        {
            bool quit = false;
            ScriptRunner runner(script);
            ScriptContext ctx{scene, trace, [&quit] { quit = true; }, nullptr, {}, false, {}};
            if (windowed) ctx.screenshot = [&host](const std::string& file) { host.Screenshot(file); };
            session.Start(ctx, windowed);
            std::vector<ScreenshotRequest> shots = options.screenshots;
            bool firstDrawn = false, restoredDrawn = false;
            // The run's own clock for --seconds and --screenshot: game time, and
            // real time while the game's time stands still (a full-screen ad),
            // so a run always reaches its end, as `wait` does.
            double runTime = 0.0;
            while (!quit && !interrupted)
            {
                if (options.seconds && runTime + 1e-9 >= *options.seconds) break;
                if (windowed && !host.Pump()) break;
                std::string replayError;
                if (!session.BeforeFrame(ctx, replayError))
                {
                    if (!replayError.empty())
                    {
                        trace.Record("replayError", replayError);
                        std::fprintf(stderr, "pantry-run: replay: %s\n", replayError.c_str());
                        exitCode = 1;
                    }
                    break;
                }
                if (!runner.Tick(ctx))
                {
                    // Printed once; the runner has put it in the trace ("scriptError").
                    std::fprintf(stderr, "pantry-run: %s\n", runner.FailureMessage().c_str());
                    exitCode = 1;
                    break;
                }
                if (quit) break;
                // A headless run with a script and no time limit ends with its script.
                if (!windowed && hasScript && runner.Finished() && !options.seconds) break;
                for (auto it = shots.begin(); it != shots.end();)
                {
                    if (runTime + 1e-9 >= it->seconds)
                    {
                        host.Screenshot(it->file);
                        it = shots.erase(it);
                    }
                    else
                        ++it;
                }
                try
                {
                    scene.Frame(session.FrameSeconds(windowed ? host.FrameSeconds() : options.frameTime));
                    runTime += scene.clock.timeScale > 0.0 ? scene.clock.deltaTime : scene.clock.unscaledDeltaTime;
                }
                catch (const std::exception& e)
                {
                    Log::Error(std::string("Frame ") + std::to_string(scene.clock.frameCount) + ": " + e.what());
                }
                session.FrameRan();
                if (windowed)
                {
                    host.Present();
                    LogStartMilestones(firstDrawn, restoredDrawn);
                }
                if (loading && StartUpDone()) loading = false;
            }
            if (windowed && !host.Closed() && !session.replaying() && (!shots.empty() || host.HasPendingScreenshots()))
            {
                // Screenshots for a time the run ended at (or before), and one a
                // script asked for just before it quit, are taken now.
                for (auto& r : shots) host.Screenshot(r.file);
                scene.Frame(session.FrameSeconds(1.0 / 60.0));
                session.FrameRan();
                host.Present();
            }
            session.Finish();
            // Closing the program pauses the application first, as a phone does
            // before an app is stopped, so that everything is saved.
            if (!scene.isPaused()) scene.Pause(true);
        }
    }
    // From here on there is nothing left to save: a signal ends the process at once.
    loading = true;
    EventHub::SetTraceHook(nullptr);
    if (traceSink) Log::RemoveSink(traceSink);
    trace.Flush();
    Log::SetConsoleLevel(LogLevel::Info);
    return exitCode;
}
