#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class AudioSource;
class KTInputController;

/// A siren with flashing red and blue lights, toggled by its key or its
/// on-screen button. While on, the siren sounds and the lights flicker every
/// 0.1 s of game time: each red light flips with a chance of 0.8, each blue
/// light on every flicker.
class KTPoliceSiren : public Component
{
public:
    /// The named button of the touch-control package that the key feeds (see GameKeys).
    static constexpr std::string_view kSirenKey = "Siren";
    static constexpr float kFlickerInterval = 0.1f;  ///< game seconds between flickers

    Ref<AudioSource> sirenSound;
    std::vector<Ref<SceneObject>> redLights;
    std::vector<Ref<SceneObject>> blueLights;

    /// Every frame: a key press or a click of the siren button flips the siren.
    void OnUpdate() override;
    /// Starts (on) or stops (off) the flickering and the siren's sound.
    void ToggleSirenLights();
    /// One flicker: red lights flip when a uniform draw in 0..1 is below 0.8, blue ones when below 1.5.
    void FlickerLights();
    /// Activates or deactivates every object of `lights`.
    void ToggleLightsVisibility(const std::vector<Ref<SceneObject>>& lights, bool isEnabled);

    bool sirenOn() const { return isSirenOn; }
    /// Flickers since the siren was last switched on.
    int flickers() const { return flickerCount; }

private:
    Routine RepeatFlicker();

    bool isSirenOn = false;
    RoutineHandle repeating;
    int flickerCount = 0;
    Ref<KTInputController> mobileInputController;
};
