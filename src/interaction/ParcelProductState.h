#pragma once
#include "interaction/InteractionState.h"

/// Carrying a parcel box: the probe selects on onProductLayer, the carrying
/// controls are shown and the focused parcel box is taken in hand.
class ParcelProductState : public InteractionState
{
public:
    /// Mask onProductLayer, carrying controls shown, OnPickUp.
    void EnterState(InteractionStateMachine& interactionManager) override;
    /// Hides the carrying controls.
    void ExitState(InteractionStateMachine& interactionManager) override;
};
