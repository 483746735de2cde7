/*
 * Serves clock values from whichever scene is current at the time of the call, so nothing is
 * cached here and a current scene must exist.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Scene.h"

namespace Time
{
float deltaTime()
{
    const Clock& c = Scene::Current().clock;
    // The flag makes the same component code work in both frame updates and fixed steps.
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float unscaledDeltaTime() { return static_cast<float>(Scene::Current().clock.unscaledDeltaTime); }
float fixedDeltaTime() { return static_cast<float>(Scene::Current().clock.fixedDeltaTime); }
float time() { return static_cast<float>(Scene::Current().clock.time); }
double timeAsDouble() { return Scene::Current().clock.time; }
float timeScale() { return static_cast<float>(Scene::Current().clock.timeScale); }
// Negative scales become 0, so game time cannot be set to run backwards.
void SetTimeScale(float s) { Scene::Current().clock.timeScale = s < 0.0f ? 0.0f : s; }
int64_t frameCount() { return Scene::Current().clock.frameCount; }
int targetFrameRate() { return Scene::Current().clock.targetFrameRate; }
void SetTargetFrameRate(int fps) { Scene::Current().clock.targetFrameRate = fps; }
}
