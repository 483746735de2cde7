/*
 * Shows or hides a set of objects through the alpha of their CanvasGroup, according to the kind of
 * input in use. OnUpdate watches each frame's input and calls Apply only when the shown state
 * flips; OnStart and a late AddTarget apply the current state directly.
 */
#include "platform/input/TouchControlsReveal.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace
{
/// Keyboard, mouse or controller used this frame.
bool OtherInput(const Input& in)
{
    if (in.anyKey() || glm::length(in.mouseDelta()) > 0.0f || in.mouseWheel() != 0.0f) return true;
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        if (in.GetMouseButton(static_cast<MouseButton>(b))) return true;
    // Readings up to 0.25 either way are ignored, so a stick resting slightly off centre does not
    // count as play.
    for (int a = 0; a < static_cast<int>(ControllerAxis::Count); ++a)
        if (std::abs(in.GetControllerAxis(static_cast<ControllerAxis>(a))) > 0.25f) return true;
    for (int b = 0; b < static_cast<int>(ControllerButton::Count); ++b)
        if (in.GetControllerButton(static_cast<ControllerButton>(b))) return true;
    return false;
}
}

void TouchControlsReveal::AddTarget(SceneObject& target)
{
    if (!target.GetComponent<CanvasGroup>()) target.AddComponent<CanvasGroup>();
    targets.push_back(Ref<SceneObject>(&target));
    // Until OnStart has copied startShown, isShown is not settled, so earlier targets wait for the
    // Apply there.
    if (started) Apply();
}

void TouchControlsReveal::OnStart()
{
    started = true;
    isShown = startShown;
    Apply();
}

void TouchControlsReveal::OnUpdate()
{
    const Input& in = Input::Of(scene());
    bool wasShown = isShown;
    if (in.touchCount() > 0)
    {
        isShown = true;
        otherPlay = 0.0f;
    }
    else if (isShown && OtherInput(in))
    {
        // Only frames with other input add time, and idle frames do not reset it: with a limit of
        // 10, 6 seconds of keys, a pause and 4 more seconds hide the controls.
        otherPlay += static_cast<float>(scene().clock.unscaledDeltaTime);
        if (otherPlay >= hideAfterSeconds) isShown = false;
    }
    if (isShown != wasShown) Apply();
}

void TouchControlsReveal::Apply()
{
    for (const Ref<SceneObject>& t : targets)
        if (SceneObject* o = t.Get())
            if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = isShown ? 1.0f : 0.0f;
}
