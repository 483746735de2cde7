/*
 * Covers the calls a game makes towards its device: vibration, quitting, frame rate and screen
 * requests. This state lives outside the scene and is shared between tests, so the fixture resets
 * the recorder, the quit flag and the frame rate. Results are read back through static calls, the
 * recorder or the scene clock.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/device/Application.h"
#include "platform/device/Vibrate.h"
#include "platform/device/VibrationRecorder.h"
#include "support/SceneFixture.h"

class DeviceTest : public SceneFixture
{
protected:
    DeviceTest()
    {
        VibrationRecorder::Global().Clear();
        Application::ClearQuit();
    }
    ~DeviceTest() override { Application::SetTargetFrameRate(-1); }
};

TEST_F(DeviceTest, EveryVibrationRequestIsRecordedInOrder)
{
    const long long asked[] = {250, 250, 1000, 0, 40};
    for (long long ms : asked) Vibrate::DoVibrate(ms);
    const VibrationRecorder& r = VibrationRecorder::Global();
    EXPECT_EQ(r.count(), 5);
    // The repeated 250 and the 0 are kept as requests of their own, giving five entries and 1540
    // ms in total.
    EXPECT_EQ(r.durations(), (std::vector<long long>{250, 250, 1000, 0, 40}));
    EXPECT_EQ(r.totalMs(), 250 + 250 + 1000 + 0 + 40);
    VibrationRecorder::Global().Clear();
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(r.totalMs(), 0);
}

TEST_F(DeviceTest, WithoutControllerSupportNothingIsRumbledAndSdlStaysDown)
{
    // If another test had left controller support running, the call below could reach a real
    // device.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    Vibrate::DoVibrate(250);
    EXPECT_FALSE(Vibrate::lastReachedDevice());
    // The bridge never starts any part of SDL itself.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(VibrationRecorder::Global().count(), 1);
}

TEST_F(DeviceTest, QuitSetsTheFlagUntilCleared)
{
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(DeviceTest, TargetFrameRateReachesTheSceneClock)
{
    struct Case
    {
        int set, expected;
    };
    // 0 comes back as -1, and the clock is read without stepping a frame.
    const Case cases[] = {{60, 60}, {30, 30}, {-1, -1}, {0, -1}};
    for (const Case& c : cases)
    {
        Application::SetTargetFrameRate(c.set);
        EXPECT_EQ(Application::targetFrameRate(), c.expected) << c.set;
        EXPECT_EQ(scene->clock.targetFrameRate, c.expected) << c.set;
    }
}

TEST_F(DeviceTest, ScreenRequestsAreKeptAndCounted)
{
    // The counter is not reset by the fixture, so only the rise of three is checked.
    const int before = Application::screenRequestCount();
    Application::SetFullScreen(true);
    EXPECT_TRUE(Application::fullScreen());
    Application::SetWindowSize(1280, 720);
    Application::SetFullScreen(false);
    EXPECT_FALSE(Application::fullScreen());
    EXPECT_EQ(Application::requestedWidth(), 1280);
    EXPECT_EQ(Application::requestedHeight(), 720);
    EXPECT_EQ(Application::screenRequestCount(), before + 3);
}
