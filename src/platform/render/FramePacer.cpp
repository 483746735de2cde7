#include "platform/render/FramePacer.h"

#include <algorithm>

void FramePacer::SetTarget(int framesPerSecond)
{
    fps = std::max(framesPerSecond, 0);
    started = false;
}

double FramePacer::WaitTime(double now) const
{
    if (fps <= 0 || !started) return 0.0;
    return std::max(0.0, next - now);
}

void FramePacer::FrameStarted(double now)
{
    if (fps <= 0) return;
    double interval = 1.0 / fps;
    // Keep to the grid while at most one frame late; further behind, restart from now.
    if (!started || now > next + interval) next = now + interval;
    else next += interval;
    started = true;
}
