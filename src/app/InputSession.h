#pragma once
#include <memory>
#include <string>

#include "app/InputEntry.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/Options.h"

class Scene;
struct ScriptContext;

/// The run's recording or replay of its input (--record FILE, --replay FILE),
/// as the frame loop meets it; a run with neither only has the input entry.
class InputSession
{
public:
    /// Checks the options and gets ready before the world is built. A replay
    /// reads its file, puts the recorded start files in a fresh data folder
    /// (a new temporary one when none is given) and takes over the recorded
    /// seed, frame time, ad network and view size; a recording opens its file
    /// and copies the data folder as it is. False with the message to print.
    bool Prepare(Options& options, std::string& error);
    /// Makes the scene's input entry, just before the world is built (and a
    /// window opens); a replay numbers the objects from the recorded first number.
    InputEntry& Attach(Scene& scene);
    /// Once the world is built (and the window open): a recording writes its
    /// header and listens to the script; a replay sets the recorded fixed
    /// step and view size.
    void Start(ScriptContext& ctx, bool windowed);
    /// Before each frame, after the window's events: a replay gives the
    /// frame's recorded inputs. False when the run should end: the replay is
    /// over or its window was closed, or (with `error` set) a recorded command
    /// did not run.
    bool BeforeFrame(ScriptContext& ctx, std::string& error);
    /// The frame time to run the next frame with: the recorded one in a
    /// replay, else `live` (which a recording keeps).
    double FrameSeconds(double live);
    /// After each frame.
    void FrameRan();
    /// The run is over (writes a recording's end line).
    void Finish();

    bool replaying() const { return isReplay; }
    bool recording() const { return recorder != nullptr; }
    const std::string& dataFolder() const { return folder; }

private:
    Options options;
    Scene* scene = nullptr;
    std::unique_ptr<InputEntry> entry;
    std::unique_ptr<InputRecorder> recorder;
    InputReplay replay;
    InputRecording header;
    bool isReplay = false;
    double lastSeconds = 0.0;
    std::string folder;
};
