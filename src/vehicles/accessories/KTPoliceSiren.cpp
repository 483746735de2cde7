/*
 * Flips a siren on a key press or button click and, while it is on, runs a routine that flips its
 * lamps at random. The flag isSirenOn must change before ToggleSirenLights, which reads it to
 * start or stop the routine and the sound. The lamps are then set to the flag's state, so they
 * start lit together and are left dark.
 */
#include "vehicles/accessories/KTPoliceSiren.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "vehicles/KTInputController.h"

void KTPoliceSiren::OnUpdate()
{
    if (!mobileInputController) mobileInputController = scene().FindObjectOfType<KTInputController>();
    KTInputController* input = mobileInputController.Get();
    const bool pressed = TouchControls::Of(scene()).GetButtonDown(kSirenKey);
    if (!pressed && !(input && input->sirenButton && input->sirenButton->IsButtonClicked())) return;
    isSirenOn = !isSirenOn;
    ToggleSirenLights();
    ToggleLightsVisibility(redLights, isSirenOn);
    ToggleLightsVisibility(blueLights, isSirenOn);
}

void KTPoliceSiren::ToggleSirenLights()
{
    if (isSirenOn)
    {
        // ToggleSirenLights is public, so a second call while on must not leave two routines
        // flickering.
        StopRoutine(repeating);
        flickerCount = 0;
        repeating = StartRoutine(RepeatFlicker());
        if (AudioSource* s = sirenSound.Get()) s->Play();
    }
    else
    {
        StopRoutine(repeating);
        repeating = {};
        if (AudioSource* s = sirenSound.Get()) s->Stop();
    }
}

Routine KTPoliceSiren::RepeatFlicker()
{
    // The first flicker comes with the next frame, then one every interval.
    co_await NextFrame();
    while (true)
    {
        FlickerLights();
        co_await WaitSeconds(kFlickerInterval);
    }
}

void KTPoliceSiren::FlickerLights()
{
    ++flickerCount;
    // The draw comes before the null check, so an empty slot still uses up a random number.
    for (const Ref<SceneObject>& l : redLights)
        if (Random::Range(0.0f, 1.0f) < 0.8f && l) l->SetActive(!l->activeSelf());
    for (const Ref<SceneObject>& l : blueLights)
        if (Random::Range(0.0f, 1.0f) < 1.5f && l) l->SetActive(!l->activeSelf());
}

void KTPoliceSiren::ToggleLightsVisibility(const std::vector<Ref<SceneObject>>& lights, bool isEnabled)
{
    for (const Ref<SceneObject>& l : lights)
        if (l) l->SetActive(isEnabled);
}
