#include "vehicles/accessories/KTVehicleLightControl.h"

#include "platform/input/TouchControls.h"
#include "platform/scene/Scene.h"
#include "vehicles/KTInputController.h"

namespace
{
bool Clicked(const Ref<KTCustomButton>& b) { return b && b.Get()->IsButtonClicked(); }
}

void KTVehicleLightControl::SetGroup(const std::vector<Ref<SceneObject>>& group, bool on)
{
    for (const Ref<SceneObject>& o : group)
        if (o) o->SetActive(on);
}

void KTVehicleLightControl::OnUpdate()
{
    if (!mobileInputController) mobileInputController = scene().FindObjectOfType<KTInputController>();
    KTInputController* input = mobileInputController.Get();
    const TouchControls& keys = TouchControls::Of(scene());

    // A key press takes the frame; a click of the same group's button waits for a later one.
    if (keys.GetButtonDown(kHeadlightsKey) || (input && Clicked(input->headLightsButton))) ToggleLights();
    if (keys.GetButtonDown(kIndicatorsKey) || (input && Clicked(input->signalLightsButton))) ToggleSignal();
    if (keys.GetButtonDown(kExtraLightsKey) || (input && Clicked(input->extraLightsButton))) ToggleExtraLights();

    // Only the key drives the reverse lights.
    if (keys.GetButton(kReverseKey)) ToggleReverseLights(true);
    if (keys.GetButtonUp(kReverseKey)) ToggleReverseLights(false);

    // The second step wins: the lights end the frame on exactly while the
    // on-screen brake button is held (and the brake key is not let go).
    const bool brakeHeld = input && input->brakeButton && input->brakeButton->IsButtonPressed();
    if (keys.GetButton(kBrakeKey) || brakeHeld) ToggleBrakeLights(true);
    if (keys.GetButtonUp(kBrakeKey) || !brakeHeld) ToggleBrakeLights(false);
}

void KTVehicleLightControl::ToggleLights()
{
    lightsOn = !lightsOn;
    SetGroup(headlightElements, lightsOn);
}

void KTVehicleLightControl::ToggleSignal()
{
    signalOn = !signalOn;
    if (signalOn)
    {
        StartFlickering();
        SetGroup(signalElements, true);
    }
    else
    {
        StopFlickering();
        SetGroup(signalElements, false);
    }
}

void KTVehicleLightControl::ToggleExtraLights()
{
    extraLightsOn = !extraLightsOn;
    SetGroup(extraLightsElements, extraLightsOn);
}

void KTVehicleLightControl::ToggleReverseLights(bool isOn) { SetGroup(reverseLightsElements, isOn); }

void KTVehicleLightControl::ToggleBrakeLights(bool isOn) { SetGroup(brakeLightsElements, isOn); }

void KTVehicleLightControl::StartFlickering()
{
    if (isFlickering) return;
    isFlickering = true;
    flicker = StartRoutine(FlickerRoutine(runningBlinks));
}

void KTVehicleLightControl::StopFlickering()
{
    if (!isFlickering) return;
    isFlickering = false;
    StopRoutine(flicker);
    flicker = {};
}

Routine KTVehicleLightControl::FlickerRoutine(std::shared_ptr<int> running)
{
    // Counts itself out however it ends: stopped, or finding the flag clear.
    struct Count
    {
        std::shared_ptr<int> n;
        explicit Count(std::shared_ptr<int> c) : n(std::move(c)) { ++*n; }
        ~Count() { --*n; }
    } count{std::move(running)};
    while (isFlickering)
    {
        for (const Ref<SceneObject>& o : signalElements)
            if (o) o->SetActive(!o->activeSelf());
        co_await WaitSeconds(flickerSpeed);
    }
}
