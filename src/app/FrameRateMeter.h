#pragma once
#include <chrono>
#include <deque>

#include "platform/scene/Scene.h"

/// Measures the frames the program really runs: the wall-clock time from the
/// end of one frame to the end of the next (drawing, presenting and pacing
/// included), over the last few seconds. `scene.Service<FrameRateMeter>()`
/// starts it; the program does so before its first frame.
class FrameRateMeter : public SceneService
{
public:
    explicit FrameRateMeter(Scene& scene);

    /// How far back the figures reach, in seconds.
    static constexpr double kWindowSeconds = 3.0;

    /// Frames per second over the window (frames ÷ their total time); 0 before two frames.
    double FramesPerSecond() const;
    /// The frame time (milliseconds) that a fraction `q` (0…1) of the window's frames stay within.
    double FrameMilliseconds(double q) const;
    /// Frames in the window.
    int FrameCount() const { return static_cast<int>(frames.size()); }
    /// Counts one frame that took `seconds` (the end-of-frame hook does this with the measured time).
    void Record(double seconds);

private:
    void OnFrameEnd();

    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    bool started = false;
    std::deque<double> frames;  // seconds, oldest first
    double total = 0.0;
};
