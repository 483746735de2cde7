#pragma once

/// Frame pacing arithmetic for a frame-rate target, on a clock of seconds.
/// Frames are due at fixed intervals from the first; a frame that runs late
/// moves the schedule instead of causing a burst of catch-up frames.
class FramePacer
{
public:
    /// Sets the target in frames per second; 0 or less means no pacing.
    void SetTarget(int framesPerSecond);
    int target() const { return fps; }
    /// Seconds to wait at `now` before the next frame may start (0 when due).
    double WaitTime(double now) const;
    /// Marks a frame as starting at `now` and schedules the next one.
    void FrameStarted(double now);

private:
    int fps = 0;
    double next = 0.0;
    bool started = false;
};
