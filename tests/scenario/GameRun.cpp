/*
 * Runs the game inside the test process: Start builds the session, trace and scene, Do and Run
 * hand one command at a time to the shared Loop, and Quit takes it all down. The scene pointer
 * doubles as the running flag, so calls made without a scene are refused or come back empty.
 * Between two commands no frame runs, which leaves the world still while a test reads it through
 * Report or world(). The two static helpers need no run and read what one left on disk.
 */
#include "GameRun.h"

#include <fstream>
#include <sstream>

#include "app/FrameRateMeter.h"
#include "app/InputSession.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"

GameRun::GameRun() = default;

GameRun::~GameRun() { Quit(); }

bool GameRun::Start(const RunSettings& given, std::string& error)
{
    if (running())
    {
        error = "the run has started already";
        return false;
    }
    settings = given;
    // The program's own order: the session first (a recording copies the
    // data folder as it is), then the trace, then the world.
    Options options;
    options.headless = true;
    options.dataDir = settings.dataDir.string();
    options.seed = settings.seed;
    options.frameTime = settings.frameTime;
    options.ads = settings.ads;
    options.daySpeed = settings.daySpeed;
    options.record = settings.recording.string();
    options.trace = settings.trace.string();
    session = std::make_unique<InputSession>();
    if (!session->Prepare(options, error)) return false;
    trace = std::make_unique<TraceWriter>();
    if (!options.trace.empty())
    {
        if (!trace->Open(options.trace, error)) return false;
        // The log sink and the event hook both keep this bare pointer, so Quit has to detach them
        // before it frees the writer.
        TraceWriter* t = trace.get();
        logSink = Log::AddSink([t](LogLevel level, const std::string& text) { t->LogLine(level, text); });
        EventHub::SetTraceHook([t](const std::string& name, const nlohmann::json& args) { t->Event(name, args); }, false);
    }
    scene = std::make_unique<Scene>();
    scene->Service<FrameRateMeter>();
    trace->Attach(*scene);
    WorldOptions world;
    world.dataDir = options.dataDir;
    world.seed = options.seed;
    world.headless = true;
    world.ads = options.ads;
    world.daySpeed = static_cast<float>(options.daySpeed);
    AudioSystem::Init(true);
    session->Attach(*scene);
    if (!BuildWorld(*scene, world, error))
    {
        // running() looks at the scene alone; left in place, the half-built one would let Do go on
        // with a null context.
        scene.reset();
        return false;
    }
    context = std::make_unique<ScriptContext>(ScriptContext{*scene, *trace, [] {}, nullptr, {}, false, {}});
    session->Start(*context, false);
    return true;
}

bool GameRun::Do(const std::string& text, std::string& error, double maxSeconds)
{
    if (!running())
    {
        error = "the game is not running";
        return false;
    }
    std::vector<std::string> words;
    if (!SplitWords(text, words) || words.empty())
    {
        error = "not a command line: " + text;
        return false;
    }
    // "wait 1.2" becomes the command "wait" with the one argument "1.2".
    ScriptLine line{"play", 0, words[0], {words.begin() + 1, words.end()}};
    const ScriptCommand* command = FindCommand(line.command);
    if (!command)
    {
        error = "unknown command '" + line.command + "'";
        return false;
    }
    const int n = static_cast<int>(line.args.size());
    // A negative maxArgs means there is no upper limit.
    if (n < command->minArgs || (command->maxArgs >= 0 && n > command->maxArgs))
    {
        error = "usage: " + command->usage;
        return false;
    }
    if (command->validate)
        if (std::string problem = command->validate(line.args); !problem.empty())
        {
            error = problem;
            return false;
        }
    std::unique_ptr<RunningCommand> running = command->start(*context, line);
    // `line` is a local that Loop only borrows, and Loop returns before it goes out of scope. A
    // command not marked as recorded passes null, so its line is never handed to `heard`.
    return Loop(*running, command->recorded ? &line : nullptr, text, error, maxSeconds);
}

bool GameRun::Run(std::unique_ptr<RunningCommand> command, const std::string& what, std::string& error, double maxSeconds)
{
    if (!running())
    {
        error = "the game is not running";
        return false;
    }
    return Loop(*command, nullptr, what, error, maxSeconds);
}

bool GameRun::Loop(RunningCommand& command, const ScriptLine* recorded, const std::string& what, std::string& error,
                   double maxSeconds)
{
    // The program's frame loop around its script runner: the command ticks
    // before each frame, the first time before the next frame to run, and
    // one that is done lets the next command start before that same frame.
    const int64_t most = static_cast<int64_t>(maxSeconds / settings.frameTime) + 1;
    // The limit counts frames: 2 s at 0.5 s a frame gives 2 / 0.5 + 1 = 5, so five frames run and
    // the sixth tick is the last chance to finish. A command done on its first tick runs no frame
    // at all.
    for (int64_t i = 0;; ++i)
    {
        std::string replayError;
        if (!session->BeforeFrame(*context, replayError))
        {
            error = "the session ended: " + replayError;
            return false;
        }
        // Cleared before each tick, so a failure message can't carry text from an earlier command.
        context->failure.clear();
        const CommandStatus status = command.Tick(*context);
        if (status == CommandStatus::Failed)
        {
            error = what + " failed: " + context->failure;
            return false;
        }
        if (status == CommandStatus::Done)
        {
            // Only a finished line is passed on; one that fails or runs out of time returns before
            // or after this without being heard.
            if (recorded && context->heard) context->heard(*recorded);
            return true;
        }
        if (i >= most)
        {
            error = "'" + what + "' still runs after " + std::to_string(maxSeconds) + " s";
            return false;
        }
        scene->Frame(session->FrameSeconds(settings.frameTime));
        session->FrameRan();
    }
}

// Gives null JSON when not running, for an unreadable line, an unknown report or a report that
// sets an error; the error text itself is dropped.
nlohmann::json GameRun::Report(const std::string& text)
{
    std::vector<std::string> words;
    if (!running() || !SplitWords(text, words) || words.empty()) return nullptr;
    const ScriptReport* report = FindReport(words[0]);
    if (!report) return nullptr;
    std::string error;
    nlohmann::json value = report->value(*scene, {words.begin() + 1, words.end()}, error);
    return error.empty() ? value : nlohmann::json();
}

void GameRun::Quit()
{
    if (!running()) return;
    session->Finish();
    // Closing the program pauses the application first, so that everything is saved.
    if (!scene->isPaused()) scene->Pause(true);
    // The context was built from the scene and goes first. The trace is still hooked up here, so
    // log lines and events raised while the scene is destroyed can reach it.
    context.reset();
    scene.reset();
    session.reset();
    EventHub::SetTraceHook(nullptr);
    // Zero stands for no sink, as in a run without a trace file.
    if (logSink) Log::RemoveSink(logSink);
    logSink = 0;
    trace->Flush();
    trace.reset();
}

int64_t GameRun::frames() const { return scene ? scene->clock.frameCount : 0; }

// A missing folder gives an empty map. Keys use forward slashes and contents are read in binary,
// so two snapshots can be compared directly.
std::map<std::string, std::string> GameRun::Files(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> out;
    if (!std::filesystem::exists(folder)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
        {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            out[std::filesystem::relative(e.path(), folder).generic_string()] = s.str();
        }
    return out;
}

// Picks lines by plain text search, without parsing the JSON, and returns them whole; a file that
// can't be opened gives an empty list.
std::vector<std::string> GameRun::HubRaises(const std::filesystem::path& trace)
{
    std::ifstream in(trace);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (l.find("\"event\":") != std::string::npos) out.push_back(l);
    return out;
}
