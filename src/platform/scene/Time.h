#pragma once
#include <cstdint>

/// The scene's clock. Game time advances by frame time × time scale; the
/// fixed step is 0.02 s of game time.
struct Clock
{
    double time = 0.0;            ///< game seconds since start (scaled)
    double unscaledTime = 0.0;    ///< real seconds since start
    double deltaTime = 0.0;       ///< game seconds of this frame
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;       ///< game time of the last fixed step
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    int64_t frameCount = 0;
    int targetFrameRate = -1;     ///< -1: no target
    int maxFixedStepsPerFrame = 5;
    bool inFixedStep = false;
};

/// Read access to the current scene's clock from anywhere on the main thread.
namespace Time
{
/// Game seconds of this frame; inside a fixed step, the fixed step length.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
/// Game seconds since the scene started.
float time();
double timeAsDouble();
float timeScale();
void SetTimeScale(float s);
int64_t frameCount();
int targetFrameRate();
/// The application's frame-rate target (frames per second; -1 for none).
void SetTargetFrameRate(int fps);
}
