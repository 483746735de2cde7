/*
 * Carries a shelving unit through placement mode, from the start of the move to putting it down.
 * The three buttons call back into the turn and the end of the move, and the placement volume's
 * collision flag decides whether the unit may be put down.
 */
#include "store/MoveFurniture.h"

#include <cmath>

#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "store/FurnitureCollider.h"
#include "store/ShelvingSystem.h"

void MoveFurniture::StartMove()
{
    isMoving = true;
    if (FurnitureCollider* volume = furnitureCollider.Get()) volume->ShowFree();
    if (ShelvingSystem* unit = shelving.Get()) unit->SaveData();
}

void MoveFurniture::SetUIButtons()
{
    // The callbacks hold a reference instead of a bare this, so a press after the unit is
    // destroyed does nothing.
    Ref<MoveFurniture> self(this);
    FPS_Constaints::button.Raise(UIButtons::clockwiseTurn, true, [self] {
        if (self) self->RotateY(90.0f);
    });
    FPS_Constaints::button.Raise(UIButtons::anitClockwiseTurn, true, [self] {
        if (self) self->RotateY(-90.0f);
    });
    FPS_Constaints::button.Raise(UIButtons::placeFurniture, true, [self] {
        if (self) self->EndMove();
    });
}

void MoveFurniture::RotateY(float yRotate)
{
    SceneObject* model = modelTransform.Get();
    if (!model) return;
    // Finishing the running turn first keeps the steps whole: a second press at 40 degrees of a
    // turn to 90 reads 90 and aims for 180, not 130.
    Tweens::KillTweens(model->transform, true);
    float y = std::fmod(model->transform.localEulerAngles().y, 360.0f);
    // fmod keeps the sign, so -90 is lifted to 270 here.
    if (y < 0.0f) y += 360.0f;
    Log::InfoF("yRot: {}", y);
    Tweens::LocalRotate(model->transform, {0.0f, y + yRotate, 0.0f}, kTurnSeconds);
}

void MoveFurniture::EndMove()
{
    FurnitureCollider* volume = furnitureCollider.Get();
    // A refusal leaves isMoving set and the buttons untouched, so placement goes on.
    if (volume && volume->isColliding)
    {
        FPS_Constaints::newAlert.Raise("Object is Colliding with another Object");
        return;
    }
    isMoving = false;
    if (volume)
    {
        volume->checkCollision.Reset();
        volume->isColliding = false;
        volume->offFloor = false;
        volume->ShowDefault();
    }
    FPS_Constaints::pickupObject.Raise(InteractState::UnEquipped);
}

Collider* MoveFurniture::GetCollider()
{
    FurnitureCollider* volume = furnitureCollider.Get();
    return volume ? volume->GetComponent<Collider>() : nullptr;
}

Transform* MoveFurniture::GetObjectTransform()
{
    SceneObject* model = modelTransform.Get();
    return model ? &model->transform : nullptr;
}
