#include "platform/render/RenderFrame.h"

int RenderFrame::PlannedDrawCalls() const
{
    if (!hasCamera) return 0;
    int n = batches ? static_cast<int>(batches->batches().size()) : 0;
    n += 2 * static_cast<int>(outlines.size());
    for (const ParticleDraw& p : particles) n += p.particles.empty() ? 0 : 1;
    for (const TrailDraw& t : trails) n += t.strip.size() >= 4 ? 1 : 0;
    return n;
}
