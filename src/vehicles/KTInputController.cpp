#include "vehicles/KTInputController.h"

#include <cmath>

#include "platform/input/TouchControls.h"
#include "platform/scene/Time.h"

namespace
{
bool Held(const Ref<KTCustomButton>& b) { return b && b->IsButtonPressed(); }
}

float KTInputController::SteerToward(float current, float target, float speed, float seconds)
{
    float step = speed * seconds;
    float gap = target - current;
    if (std::abs(gap) <= step) return target;
    return current + std::copysign(step, gap);
}

bool KTInputController::IsBraking() const
{
    // The keys come only through the key table's "Brake" (Space by default), so a rebound brake leaves Space free.
    return Held(brakeButton) || TouchControls::Of(scene()).GetButton("Brake");
}

void KTInputController::OnUpdate()
{
    const TouchControls& tc = TouchControls::Of(scene());
    // Forward wins over reverse, left over right.
    if (tc.GetButton("Accelerate") || Held(accelerateButton))
        verticalInput = 1.0f;
    else if (tc.GetButton("Decelerate") || Held(revButton))
        verticalInput = -1.0f;
    else
        verticalInput = 0.0f;
    float target = 0.0f;
    if (tc.GetButton("TurnLeft") || Held(leftButton))
        target = -1.0f;
    else if (tc.GetButton("TurnRight") || Held(rightButton))
        target = 1.0f;
    horizontalInput = SteerToward(horizontalInput, target, steerSpeed, Time::deltaTime());
}
