#include <gtest/gtest.h>

#include "app/FrameRateMeter.h"
#include "platform/scene/Scene.h"

TEST(FrameRateMeterTest, RateAndPercentilesCoverOnlyTheLastSeconds)
{
    Scene scene;
    FrameRateMeter& m = scene.Service<FrameRateMeter>();
    EXPECT_EQ(m.FramesPerSecond(), 0.0);
    EXPECT_EQ(m.FrameMilliseconds(0.5), 0.0);

    // Two seconds at 10 fps, then 99 frames of 10 ms and one hitch of 100 ms.
    for (int i = 0; i < 20; ++i) m.Record(0.1);
    for (int i = 0; i < 99; ++i) m.Record(0.01);
    m.Record(0.1);
    // 3.09 s in all: dropping the oldest frame would leave 2.99 s, less than
    // the window, so all 120 stay.
    EXPECT_EQ(m.FrameCount(), 120);
    EXPECT_NEAR(m.FramesPerSecond(), 120.0 / 3.09, 1e-6);
    EXPECT_NEAR(m.FrameMilliseconds(0.5), 10.0, 1e-9);
    EXPECT_NEAR(m.FrameMilliseconds(0.99), 100.0, 1e-9);  // 21 slow frames of 120 are over 1 %

    // Over three more seconds of 60 fps push every slow frame out.
    for (int i = 0; i < 200; ++i) m.Record(1.0 / 60.0);
    EXPECT_NEAR(m.FramesPerSecond(), 60.0, 0.5);
    EXPECT_NEAR(m.FrameMilliseconds(0.99), 1000.0 / 60.0, 1e-6);
}

TEST(FrameRateMeterTest, TheSceneFramesFeedIt)
{
    Scene scene;
    FrameRateMeter& m = scene.Service<FrameRateMeter>();
    for (int i = 0; i < 5; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_EQ(m.FrameCount(), 4) << "the first frame's end only starts the clock";
    EXPECT_GT(m.FramesPerSecond(), 0.0);
}
