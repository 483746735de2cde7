#pragma once
#include "interaction/StorageInteractionBehavior.h"

/// The bike's cargo box: loaded parcels jump to the box itself.
class BikeStorageInteractionBehavior : public StorageInteractionBehavior
{
public:
    Transform* GetParent() override { return &transform(); }
};
