#include <gtest/gtest.h>

#include "platform/render/FramePacer.h"

TEST(FramePacerTest, WaitsOutTheRestOfEachFrameAndRecoversFromLongOnes)
{
    FramePacer p;
    p.SetTarget(50);  // 20 ms frames
    // Each row: a frame starts at `start`; then at `ask` the wait must be `wait`.
    struct Case { const char* what; double start, ask, wait; } cases[] = {
        {"first frame", 1.000, 1.005, 0.015},
        {"on the grid", 1.020, 1.030, 0.010},
        {"a little late keeps the grid", 1.045, 1.050, 0.010},
        {"due now", 1.060, 1.080, 0.000},
        {"far behind restarts from now", 1.500, 1.500, 0.020},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        p.FrameStarted(c.start);
        EXPECT_NEAR(p.WaitTime(c.ask), c.wait, 1e-9);
    }
}

TEST(FramePacerTest, NoTargetNeverWaits)
{
    FramePacer p;
    p.FrameStarted(0.0);
    EXPECT_EQ(p.WaitTime(0.0), 0.0);
    p.SetTarget(60);
    EXPECT_EQ(p.WaitTime(0.0), 0.0);  // nothing scheduled yet
    p.FrameStarted(0.0);
    EXPECT_NEAR(p.WaitTime(0.0), 1.0 / 60.0, 1e-12);
    p.SetTarget(0);
    EXPECT_EQ(p.WaitTime(0.0), 0.0);
}
