#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "app/InputRecording.h"

/// Writes a recording as the session runs (the format of InputRecording):
/// the header at the start, then each frame's line as soon as the frame has
/// run, flushed, so a session that is killed keeps what it had.
class InputRecorder
{
public:
    /// Opens the file for writing; false with a reason.
    bool Open(const std::string& path, std::string& error);
    /// Writes the header line: the settings and the start files of `header`.
    void Begin(const InputRecording& header);
    /// Keeps an input for frame `frame` (the next one to run).
    void Keep(const InputEvent& event, int64_t frame);
    /// The frame has run with this frame time (seconds): its line goes out
    /// when it had inputs or another time than the header's.
    void FrameRan(int64_t frame, double seconds);
    /// The session ended after `frames` frames: inputs given after the last
    /// frame are written stamped with the next one, then the end line.
    void Finish(int64_t frames);

private:
    void WriteLine(const std::string& line);

    std::ofstream out;
    std::string path;
    double frameTime = 1.0 / 60.0;
    RecordedFrame pending;
    bool failed = false;
    bool finished = false;
};
