#pragma once
#include "interaction/IInteractionEvent.h"
#include "interaction/InteractBehavior.h"

/// The interact behaviour of an empty parcel box on the packing spot: its use
/// takes the box into the hand for the active order, addresses it and has
/// the next box put on the stack. Refuses during the tutorial except at the
/// order step, without an active order, and for any box but the stack's current one.
class NewBoxInteractionBehavior : public InteractBehavior, public IInteractionEvent
{
public:
    /// The tutorial gate and the two checks, then pickupObject with ParcelProduct,
    /// addDestinationToBox with the active order's address and spawnNewBox.
    void InteractionEvent() override;
};
