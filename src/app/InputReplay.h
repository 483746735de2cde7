#pragma once
#include <cstdint>
#include <string>

#include "app/InputRecording.h"

class InputEntry;
struct ScriptContext;

/// Plays a recording back: each frame gets the inputs it got when recorded,
/// in the same order, and runs with the same frame time.
class InputReplay
{
public:
    /// Reads and checks the file; false with "FILE: reason" when it is not a
    /// recording this build plays (foreign, of another version, damaged).
    bool Load(const std::string& path, std::string& error);
    const InputRecording& recording() const { return rec; }

    /// Gives the entry the inputs of frame `frame` (the next one to run), in
    /// their recorded order. False with a reason when a recorded command does
    /// not run as it did.
    bool Give(int64_t frame, InputEntry& entry, ScriptContext& ctx, std::string& error);
    /// The frame time (seconds) frame `frame` ran with.
    double Seconds(int64_t frame) const;
    /// True once frame `frame` is past the recorded ones.
    bool Over(int64_t frame) const { return frame > rec.FramesToRun(); }

private:
    InputRecording rec;
    size_t next = 0;
};
