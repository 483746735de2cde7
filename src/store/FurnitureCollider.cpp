/*
 * Decides whether a unit being moved may stand where it is. Two causes are tracked apart: a
 * blocking collider remembered by the trigger calls, and missing floor contact, worked out each
 * physics step from a flag those calls set. Either one sets isColliding and the blocked material.
 */
#include "store/FurnitureCollider.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "store/MoveFurniture.h"

namespace
{
// Climbs from the object through its parents, so the root itself counts as within.
bool IsWithin(const SceneObject& obj, const SceneObject& root)
{
    for (const Transform* t = &obj.transform; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}
}

bool FurnitureCollider::Moving() const
{
    const MoveFurniture* m = moveFurniture.Get();
    return m && m->isMoving;
}

bool FurnitureCollider::IsShopFloor(const Collider& other) const
{
    const SceneObject& o = other.gameObject();
    // Tag and layer must both match; ground with only one of them blocks like any other collider.
    return o.CompareTag(kFloorTag) && o.layer == scene().layers.NameToLayer(kFloorLayer);
}

bool FurnitureCollider::Blocks(const Collider& other) const
{
    const SceneObject& o = other.gameObject();
    if (IsShopFloor(other)) return false;
    // The unit's own frame, levels and products move with it.
    if (const MoveFurniture* m = moveFurniture.Get(); m && IsWithin(o, m->gameObject())) return false;
    return true;
}

void FurnitureCollider::OnTriggerStay(Collider& other)
{
    if (!Moving()) return;
    if (IsShopFloor(other)) floorSeen = true;
    if (Blocks(other)) checkCollision = Ref<Collider>(&other);
    if (checkCollision || offFloor)
    {
        ShowBlocked();
        isColliding = true;
    }
}

void FurnitureCollider::OnTriggerExit(Collider&)
{
    // Whichever collider left, the remembered blocker is dropped; one that still overlaps is set
    // again by its next OnTriggerStay.
    if (!Moving() || !checkCollision) return;
    checkCollision.Reset();
    if (offFloor) return;
    ShowFree();
    isColliding = false;
}

void FurnitureCollider::OnPhysicsStep()
{
    if (!Moving())
    {
        floorSeen = offFloor = false;
        return;
    }
    // The trigger calls of the last step have run: did the volume stand on the shop floor?
    offFloor = !floorSeen;
    // Reset so that each step needs fresh contact: if the floor is touched in step 1 but not in
    // step 2, offFloor turns true at the start of step 3.
    floorSeen = false;
    if (offFloor)
    {
        ShowBlocked();
        isColliding = true;
    }
    else if (isColliding && !checkCollision)
    {
        // Frees a unit that was blocked only by missing floor; OnTriggerExit returns early when no
        // blocker is remembered.
        ShowFree();
        isColliding = false;
    }
}

void FurnitureCollider::Show(const MaterialRef& material)
{
    // An unset material leaves the present look in place.
    if (MeshRenderer* r = modelRenderer.Get(); r && material) r->SetMaterial(material);
}

void FurnitureCollider::ShowDefault() { Show(defaultMaterial); }
void FurnitureCollider::ShowFree() { Show(canPlaceMaterial); }
void FurnitureCollider::ShowBlocked() { Show(cannotPlaceMaterial); }
