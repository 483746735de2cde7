/*
 * Tracks one pointer from press to release and lets subclasses turn it into named values. While
 * enabled, a feeder registered with TouchControls calls Follow for a held control. A pointer up, a
 * vanished touch and disabling all end in Release, which runs the subclass hook and then drops the
 * control's source.
 */
#include "platform/input/OnScreenControl.h"

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIRect.h"

TouchControls& OnScreenControl::controls() const { return TouchControls::Of(scene()); }

void OnScreenControl::OnEnable()
{
    feederId = controls().AddFeeder([this] {
        if (!isHeld) return;
        // A touch that ended without a release reaching us lets go too.
        if (pointerId > 0 && !Input::Of(scene()).FindTouch(pointerId))
        {
            Release();
            return;
        }
        Follow();
    });
}

void OnScreenControl::OnDisable()
{
    // No pointer up is needed here: a control disabled in mid-press still gives up its source.
    Release();
    controls().RemoveFeeder(feederId);
    feederId = 0;
}

void OnScreenControl::OnPointerDown(PointerEvent& e)
{
    if (isHeld) return;  // a second finger on a held control is ignored
    isHeld = true;
    pointerId = e.pointerId;
    pressPosition = e.position;
    lastPosition = e.position;
    Pressed();
}

void OnScreenControl::OnPointerUp(PointerEvent& e)
{
    if (!isHeld || e.pointerId != pointerId) return;
    Release();
}

void OnScreenControl::Release()
{
    if (!isHeld) return;
    // Cleared before the hook runs, so held() already reads false inside Released().
    isHeld = false;
    Released();
    controls().ReleaseSource(sourceId());
}

glm::vec2 OnScreenControl::PointerPosition() const
{
    const Input& input = Input::Of(scene());
    if (pointerId == 0) return input.mousePosition();
    if (const Touch* t = input.FindTouch(pointerId)) return t->position;
    return lastPosition;
}

float OnScreenControl::ScreenScale() const
{
    // Falls back to 1 because callers divide by the result.
    float s = UIRect::ScreenScaleOf(gameObject()).x;
    return s > 0.0f ? s : 1.0f;
}
