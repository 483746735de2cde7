#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class KTInputController;

/// The lights of a vehicle: headlights, blinking indicators, extra lights
/// (toggled by their keys or on-screen buttons), reverse lights (while the
/// reverse key is held) and brake lights (while the on-screen brake button is
/// pressed). Each group is a list of objects switched by activating them.
/// The vehicle's boarding enables this component and leaving disables it;
/// disabled, it reads nothing and leaves every group as it is.
class KTVehicleLightControl : public Component
{
public:
    /// The named buttons of the touch-control package that the keys feed (see GameKeys).
    static constexpr std::string_view kHeadlightsKey = "Headlights";
    static constexpr std::string_view kIndicatorsKey = "Indicators";
    static constexpr std::string_view kExtraLightsKey = "ExtraLights";
    static constexpr std::string_view kReverseKey = "ReverseLights";
    static constexpr std::string_view kBrakeKey = "BrakeLights";

    std::vector<Ref<SceneObject>> headlightElements;
    std::vector<Ref<SceneObject>> signalElements;
    std::vector<Ref<SceneObject>> extraLightsElements;
    std::vector<Ref<SceneObject>> reverseLightsElements;
    std::vector<Ref<SceneObject>> brakeLightsElements;

    /// Every frame: the toggles by key or button click, then the reverse and brake lights.
    void OnUpdate() override;

    /// Flips the headlights.
    void ToggleLights();
    /// Flips the blinking indicators (blinking from on when switched on).
    void ToggleSignal();
    /// Flips the extra lights.
    void ToggleExtraLights();
    /// Switches the reverse lights on or off.
    void ToggleReverseLights(bool isOn);
    /// Switches the brake lights on or off.
    void ToggleBrakeLights(bool isOn);
    /// Starts the blink routine unless it runs: every `flickerSpeed` game seconds the indicators flip.
    void StartFlickering();
    /// Stops the blink routine at once, if it runs.
    void StopFlickering();

    bool headlightsOn() const { return lightsOn; }
    bool indicatorsOn() const { return signalOn; }
    bool extraOn() const { return extraLightsOn; }
    bool flickering() const { return isFlickering; }
    /// Blink routines started and not yet ended (at most one).
    int blinkRoutines() const { return *runningBlinks; }
    float flickerSeconds() const { return flickerSpeed; }

private:
    Routine FlickerRoutine(std::shared_ptr<int> running);
    static void SetGroup(const std::vector<Ref<SceneObject>>& group, bool on);

    bool lightsOn = false;
    bool signalOn = false;
    bool extraLightsOn = false;
    float flickerSpeed = 0.5f;  ///< seconds between indicator blinks
    bool isFlickering = false;
    RoutineHandle flicker;
    std::shared_ptr<int> runningBlinks = std::make_shared<int>(0);
    Ref<KTInputController> mobileInputController;
};
