/*
 * Builds a scene for each test with console logging off, and advances it in whole frames of
 * frameTime.
 */
#include "support/SceneFixture.h"

#include <cmath>

SceneFixture::SceneFixture()
{
    Log::SetConsole(false);
    scene = std::make_unique<Scene>();
}

SceneFixture::~SceneFixture() { scene.reset(); }

void SceneFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) scene->Frame(frameTime);
}

void SceneFixture::StepSeconds(double seconds)
{
    // The small subtraction absorbs division error: 0.25 s at 1/60 s must give 15 frames, not 16.
    int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-9));
    Step(frames);
}
