/*
 * Passes a use press to the wired calls and focus changes to the behaviour, if any.
 */
#include "interaction/Interactable.h"

#include "interaction/IInteract.h"

void Interactable::OnInteract()
{
    onInteractEvent.Invoke();
}

void Interactable::OnFocus()
{
    if (IInteract* i = GetIInteract()) i->OnSelect();
}

void Interactable::OnLoseFocus()
{
    if (IInteract* i = GetIInteract()) i->OnDeselect();
}
