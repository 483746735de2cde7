/*
 * Turns the drag from the press point into two held axes and moves the knob with it.
 */
#include "platform/input/OnScreenStick.h"

#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"

void OnScreenStick::Follow()
{
    glm::vec2 offset = (PointerPosition() - pressPosition) / ScreenScale();  // reference pixels
    float length = glm::length(offset);
    // With radius 100, a drag of (120, 160) has length 200 and shrinks to (60, 80), so current
    // becomes (0.6, 0.8).
    if (radius > 0.0f && length > radius) offset *= radius / length;
    current = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    controls().SetAxis(horizontalAxis, current.x, sourceId());
    controls().SetAxis(verticalAxis, current.y, sourceId());
    if (SceneObject* h = handle.Get())
        h->transform.SetLocalPosition(glm::vec3(offset, h->transform.localPosition().z));
}

void OnScreenStick::Released()
{
    // Only the deflection and the knob are reset here; the base class releases the axes right
    // after.
    current = glm::vec2(0.0f);
    if (SceneObject* h = handle.Get())
        h->transform.SetLocalPosition(glm::vec3(0.0f, 0.0f, h->transform.localPosition().z));
}
