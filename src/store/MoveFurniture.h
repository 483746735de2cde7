#pragma once
#include "interaction/IGetTransform.h"
#include "interaction/IItemUI.h"
#include "interaction/IMove.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;
class ShelvingSystem;
class FurnitureCollider;

/// The move component of a shelving unit: placement mode starts (the unit
/// saves its record as it stood), the model turns in tweened steps, and the
/// place button puts the unit down unless its placement volume is blocked.
class MoveFurniture : public Component, public IMove, public IGetTransform, public IItemUI
{
public:
    static constexpr float kTurnSeconds = 0.5f;

    bool isMoving = false;           ///< the unit is in placement mode (it does not save at a pause)
    Ref<SceneObject> modelTransform; ///< the visible model; its local rotation is what the unit saves
    Ref<FurnitureCollider> furnitureCollider;  ///< the unit's placement volume
    Ref<ShelvingSystem> shelving;

    /// isMoving, the free look on the volume, and the unit's record saved as it stands.
    void StartMove() override;
    /// Offers the turn-clockwise, turn-anticlockwise and place buttons.
    void SetUIButtons() override;
    /// Tweens the model to (0, y + yRotate, 0) degrees over 0.5 s, y read in [0, 360);
    /// a turn still running is finished first, so turns stay whole steps.
    void RotateY(float yRotate) override;
    /// Refused with "Object is Colliding with another Object" while blocked; otherwise
    /// ends placement (default look, pickupObject with UnEquipped).
    void EndMove() override;
    /// The collider of the placement volume.
    Collider* GetCollider() override;
    /// The model's transform.
    Transform* GetObjectTransform() override;
};
