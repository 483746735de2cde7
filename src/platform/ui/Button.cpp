/*
 * Keeps the pressed flag between press and release and runs onClick on a click, testing the
 * interactable state again then because it may have changed since the press.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

void Button::OnPointerDown(PointerEvent&)
{
    if (IsInteractable() && isActiveAndEnabled()) pressed = true;
}

void Button::OnPointerUp(PointerEvent&) { pressed = false; }

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() { pressed = false; }
