#pragma once
#include "interaction/StorageInteractionBehavior.h"
#include "platform/scene/SceneObject.h"

/// The van's cargo space: loaded parcels jump to itemDropTransform.
class VanStorageInteractionBehavior : public StorageInteractionBehavior
{
public:
    Ref<SceneObject> itemDropTransform;

    Transform* GetParent() override { return itemDropTransform ? &itemDropTransform->transform : &transform(); }
};
