/*
 * Caches the behaviour beside it, searching again whenever the cache is empty or the component
 * behind it is gone.
 */
#include "interaction/Interaction.h"

#include "interaction/IInteract.h"
#include "platform/scene/SceneObject.h"

void Interaction::OnCreate()
{
    GetIInteract();
}

IInteract* Interaction::GetIInteract()
{
    if (_iinteract && iinteractOwner) return _iinteract;
    _iinteract = GetComponent<IInteract>();
    iinteractOwner = Ref<Component>(dynamic_cast<Component*>(_iinteract));
    return _iinteract;
}
