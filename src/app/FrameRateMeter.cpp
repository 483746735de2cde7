/*
 * Times each frame from one end-of-frame hook to the next and keeps the durations in a queue with
 * their running sum. The rate and the percentile are worked out from that queue on request, so sum
 * and queue must change together.
 */
#include "app/FrameRateMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

FrameRateMeter::FrameRateMeter(Scene& scene)
{
    scene.AddFrameHook(FramePhase::EndOfFrame, [this] { OnFrameEnd(); });
}

void FrameRateMeter::OnFrameEnd()
{
    Clock::time_point now = Clock::now();
    // The first call has no earlier end to measure from and only sets the start.
    if (started) Record(std::chrono::duration<double>(now - last).count());
    started = true;
    last = now;
}

void FrameRateMeter::Record(double seconds)
{
    frames.push_back(seconds);
    total += seconds;
    // Keep the newest frames that fit in the window.
    while (frames.size() > 1 && total - frames.front() >= kWindowSeconds)
    {
        // With 1 s frames the fourth makes the total 4; 4 - 1 still fills 3 s, so the oldest goes.
        // A lone frame stays however long it was.
        total -= frames.front();
        frames.pop_front();
    }
}

double FrameRateMeter::FramesPerSecond() const
{
    return total > 0.0 ? static_cast<double>(frames.size()) / total : 0.0;
}

double FrameRateMeter::FrameMilliseconds(double q) const
{
    if (frames.empty()) return 0.0;
    std::vector<double> sorted(frames.begin(), frames.end());
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: for 10 frames, q = 0.85 gives ceil(8.5) = 9, so index 8; q = 0 gives the
    // fastest frame.
    auto i = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
    return sorted[std::min(i == 0 ? 0 : i - 1, sorted.size() - 1)] * 1000.0;
}
