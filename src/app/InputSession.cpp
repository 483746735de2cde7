/*
 * Carries a run's input recording or replay from the command line through the frame loop. Prepare
 * settles the options and the data folder, Attach makes the entry, Start sets up the clock or the
 * listeners, and then each frame goes through BeforeFrame, FrameSeconds and FrameRan until Finish.
 * The order matters because later steps use what earlier ones left: `scene` and `entry`, the
 * replay's cursor, and `lastSeconds`. Prepare chooses the mode through `isReplay` or `recorder`;
 * with neither set, the frame calls change nothing about the run.
 */
#include "app/InputSession.h"

#include <cstdlib>
#include <filesystem>

#include "app/DataFolderCopy.h"
#include "app/Script.h"
#include "platform/input/ScriptedInputTap.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Canvas.h"

namespace
{
/// A new empty folder under the system's temporary folder, or "" when none can be made.
std::string FreshTemporaryFolder()
{
    std::error_code ec;
    // mkdtemp overwrites the six X's in place, so this has to be a writable string; after success
    // it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "pantry-run-replay-XXXXXX").string();
    if (ec) return "";
    return ::mkdtemp(pattern.data()) ? pattern : "";
}
}

bool InputSession::Prepare(Options& o, std::string& error)
{
    if (!o.record.empty() && !o.replay.empty())
    {
        error = "--record and --replay do not go together (a replay is the recorded run already)";
        return false;
    }
    if (!o.replay.empty())
    {
        if (!o.script.empty())
        {
            error = "--replay plays the recorded input; it takes no --script";
            return false;
        }
        std::string why;
        if (!replay.Load(o.replay, why))
        {
            error = "cannot replay " + why;
            return false;
        }
        const InputRecording& rec = replay.recording();
        folder = o.dataDir.empty() ? FreshTemporaryFolder() : o.dataDir;
        if (folder.empty())
        {
            error = "cannot make a temporary data folder for the replay";
            return false;
        }
        if (!DataFolderCopy::Write(folder, rec.files, why))
        {
            error = "cannot replay " + o.replay + ": " + why;
            return false;
        }
        // The caller's options are changed in place, so the recorded values win over the command
        // line: with --seed 7 and a recorded seed of 12345, the run gets 12345.
        o.dataDir = folder;
        o.seed = rec.seed;
        o.frameTime = rec.frameTime;
        o.ads = rec.ads;
        o.daySpeed = rec.daySpeed;
        o.width = rec.screenWidth;
        o.height = rec.screenHeight;
        isReplay = true;
        Log::Info("Replay: " + o.replay + ", " + std::to_string(rec.FramesToRun()) + " frames, in the data folder " + folder);
    }
    else if (!o.record.empty())
    {
        // The folder is asked back from Storage because `dataDir` may be empty, which stands for
        // the default one.
        Storage::SetDataFolder(o.dataDir);
        folder = Storage::DataFolder();
        std::string why;
        if (!DataFolderCopy::Read(folder, header.files, why))
        {
            error = "cannot record: " + why;
            return false;
        }
        header.seed = o.seed;
        header.frameTime = o.frameTime;
        header.ads = o.ads;
        header.daySpeed = o.daySpeed;
        // Opened now so that a file that cannot be written stops the run before it starts.
        recorder = std::make_unique<InputRecorder>();
        if (!recorder->Open(o.record, error)) return false;
    }
    options = o;
    return true;
}

InputEntry& InputSession::Attach(Scene& s)
{
    scene = &s;
    // The world is built next: its objects are numbered as the recorded run's were.
    if (isReplay) Object::SetNextInstanceID(replay.recording().firstInstance);
    // Read after a replay has set the counter and before the world makes its objects.
    header.firstInstance = Object::NextInstanceID();
    entry = std::make_unique<InputEntry>(s);
    entry->SetReplaying(isReplay);
    return *entry;
}

void InputSession::Start(ScriptContext& ctx, bool windowed)
{
    if (isReplay)
    {
        const InputRecording& rec = replay.recording();
        scene->clock.fixedDeltaTime = rec.fixedStep;
        scene->clock.maxFixedStepsPerFrame = rec.maxFixedSteps;
        entry->ApplyScreen({static_cast<float>(rec.screenWidth), static_cast<float>(rec.screenHeight)});
        return;
    }
    // A run that neither records nor replays stops here and gets no listeners.
    if (!recorder) return;
    header.fixedStep = scene->clock.fixedDeltaTime;
    header.maxFixedSteps = scene->clock.maxFixedStepsPerFrame;
    header.window = windowed;
    const glm::vec2 screen = Canvas::ScreenSize();
    header.screenWidth = static_cast<int>(screen.x);
    header.screenHeight = static_cast<int>(screen.y);
    recorder->Begin(header);
    // The header has been handed over, so the copied file contents need not stay in memory for the
    // rest of the run.
    header.files.clear();
    entry->SetRecorder(recorder.get());
    // Scripted input is heard where ScriptedInput gives it, and the commands
    // that act by themselves once they have.
    auto& tap = scene->Service<ScriptedInputTap>();
    // The listeners below keep this plain pointer, while the session owns the entry, so the
    // session must outlive every call they can get.
    InputEntry* e = entry.get();
    tap.onKey = [e](KeyCode key, bool down) { e->Heard(InputEvent::Key(key, down)); };
    tap.onAxis = [e](const std::string& name, float value) { e->Heard(InputEvent::Axis(name, value)); };
    tap.onPulse = [e](const std::string& name, float value) { e->Heard(InputEvent::Pulse(name, value)); };
    tap.onButton = [e](const std::string& name, bool held) { e->Heard(InputEvent::Button(name, held)); };
    ctx.heard = [e](const ScriptLine& line) { e->Heard(InputEvent::Command(line.command, line.args)); };
}

bool InputSession::BeforeFrame(ScriptContext& ctx, std::string& error)
{
    if (!isReplay) return true;
    if (entry->quitRequested()) return false;
    // The clock still shows the last finished frame: it reads 0 before frame 1.
    const int64_t frame = scene->clock.frameCount + 1;
    if (!replay.Give(frame, *entry, ctx, error)) return false;
    // After a recording of 300 frames, the call for frame 301 ends the run. Give comes first, so
    // inputs recorded under number 301 are still given.
    if (replay.Over(frame))
    {
        Log::Info("Replay: the recording's " + std::to_string(replay.recording().FramesToRun()) + " frames have run");
        return false;
    }
    return true;
}

double InputSession::FrameSeconds(double live)
{
    // Kept for FrameRan, which must record the same time the frame ran with.
    lastSeconds = isReplay ? replay.Seconds(scene->clock.frameCount + 1) : live;
    return lastSeconds;
}

void InputSession::FrameRan()
{
    // No + 1 here, unlike before the frame: the clock has counted it by now.
    if (recorder) recorder->FrameRan(scene->clock.frameCount, lastSeconds);
}

void InputSession::Finish()
{
    // Without a scene the run ended before Attach, so there is no frame count to write.
    if (recorder && scene) recorder->Finish(scene->clock.frameCount);
}
