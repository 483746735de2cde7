#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class SceneObject;
class ShelvingSystem;

/// The move component of a shelving unit. For now only the state the unit
/// needs: whether it is being placed, and its turnable model.
class MoveFurniture : public Component
{
public:
    bool isMoving = false;           ///< the unit is in placement mode (it does not save at a pause)
    Ref<SceneObject> modelTransform; ///< the visible model; its local rotation is what the unit saves
    Ref<ShelvingSystem> shelving;
};
