/*
 * Turns the holding pointer's drag into look pulses: at scale 2 and sensitivity 0.1, 20 pixels
 * give 1.
 */
#include "platform/input/LookPad.h"

#include "platform/input/TouchControls.h"

void LookPad::Follow()
{
    glm::vec2 now = PointerPosition();
    glm::vec2 delta = (now - lastPosition) / ScreenScale() * sensitivity;
    lastPosition = now;
    if (delta.x != 0.0f) controls().AddAxisPulse(horizontalAxis, delta.x);
    if (delta.y != 0.0f) controls().AddAxisPulse(verticalAxis, delta.y);
}
