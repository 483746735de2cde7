#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "vehicles/KTCustomButton.h"

class VirtualCamera;

/// The driving input of the scene: a vertical input (+1 forward, -1 reverse,
/// 0) and a smoothed horizontal input (-1 left .. +1 right) from the
/// on-screen pedals and steering buttons and from the named buttons
/// "Accelerate", "Decelerate", "TurnLeft", "TurnRight" of the touch-control
/// package (keyboard W/S/A/D and arrows, a controller's triggers and stick,
/// scripts). Brake: the brake button or the named button "Brake" (whatever
/// keys and controller buttons the key table binds to it: Space by default).
class KTInputController : public Component
{
public:
    Ref<KTCustomButton> accelerateButton;
    Ref<KTCustomButton> revButton;
    Ref<KTCustomButton> leftButton;
    Ref<KTCustomButton> rightButton;
    Ref<KTCustomButton> brakeButton;
    Ref<KTCustomButton> headLightsButton;
    Ref<KTCustomButton> sirenButton;
    Ref<KTCustomButton> signalLightsButton;
    Ref<KTCustomButton> extraLightsButton;
    float steerSpeed = 2.0f;  ///< input units per second
    /// The vehicle cameras the camera switcher cycles through (views of the camera brain).
    std::vector<Ref<VirtualCamera>> cameras;

    /// Every frame: reads the pedals and moves the steering toward its target.
    void OnUpdate() override;

    /// -1, 0 or +1.
    float GetVerticalInput() const { return verticalInput; }
    /// Between -1 (left) and +1 (right), smoothed.
    float GetHorizontalInput() const { return horizontalInput; }
    /// The brake is held: the brake button or the named button "Brake".
    bool IsBraking() const;
    /// The on-screen accelerate pedal itself is held (not a key).
    bool IsAccelerateButtonPressed() const { return accelerateButton && accelerateButton->IsButtonPressed(); }
    /// One step of the steering smoothing toward `target` over `seconds` (also used headless).
    static float SteerToward(float current, float target, float speed, float seconds);

private:
    float verticalInput = 0.0f;
    float horizontalInput = 0.0f;
};
