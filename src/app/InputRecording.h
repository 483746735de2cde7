#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/InputEvent.h"

/// One file of the data folder as it was when the recorded session started.
struct RecordedFile
{
    std::string path;  ///< relative to the data folder, '/' separated, no ".." or absolute parts
    std::string bytes;
};

/// The inputs of one frame: those given before it ran (applied in its input
/// phase), and the frame time it ran with.
struct RecordedFrame
{
    int64_t frame = 0;  ///< Clock::frameCount while the frame runs (the first frame is 1)
    double seconds = 0.0;
    std::vector<InputEvent> inputs;
};

/// A recorded session: everything the game received from outside, with the
/// settings and start state that make a replay the same run. The file is
/// JSON lines (docs/input-recording.md): a header line, one line per frame
/// that had inputs or a frame time other than the header's, and an end line.
struct InputRecording
{
    static constexpr const char* kFormat = "pantry-run input recording";
    static constexpr int kVersion = 1;

    uint32_t seed = 0;
    double frameTime = 1.0 / 60.0;     ///< the frame time of frames without a line of their own
    double fixedStep = 0.02;           ///< Clock::fixedDeltaTime
    int maxFixedSteps = 5;             ///< Clock::maxFixedStepsPerFrame
    std::string ads;                   ///< the --ads choice ("" for the authored default)
    double daySpeed = 0.0;             ///< the --day-speed choice (0 for the authored pace)
    bool window = false;               ///< recorded in a window (true) or headless
    int screenWidth = 1920;            ///< the view's size at the start, pixels
    int screenHeight = 1080;
    int firstInstance = 1;             ///< the instance number of the first object the run made
    std::vector<RecordedFile> files;   ///< the data folder at the start
    std::vector<RecordedFrame> frames; ///< in rising frame order
    std::optional<int64_t> endFrames;  ///< frames the session ran, when it ended cleanly

    /// The number of frames a replay runs: the end line's count, else the last frame line's.
    int64_t FramesToRun() const;

    /// The header line (without its newline).
    std::string HeaderLine() const;
    /// A frame line; `frameTime` decides whether its time is written.
    static std::string FrameLine(const RecordedFrame& frame, double frameTime);
    /// The end line.
    static std::string EndLine(int64_t frames);

    /// Reads a whole recording. False with "line N: reason" when the text is
    /// not a recording of this format and version, or any line is damaged.
    static bool Parse(const std::string& text, InputRecording& out, std::string& error);

    /// Largest size of the data folder a recording copies (bytes, all files together).
    static constexpr size_t kMaxStartBytes = 64u << 20;
    /// Largest number of files copied from the data folder.
    static constexpr size_t kMaxStartFiles = 4096;
};
