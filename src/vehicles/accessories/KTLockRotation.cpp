/*
 * Carries a part along with its wheel by position alone; its own rotation is never written here.
 */
#include "vehicles/accessories/KTLockRotation.h"

#include "platform/scene/Transform.h"

void KTLockRotation::OnStart() { initialPosition = transform().localPosition(); }

void KTLockRotation::OnUpdate()
{
    if (!wheel) return;
    const Transform& w = wheel->transform;
    transform().SetPosition(w.position() + w.forward() * initialPosition.z);
}
