#pragma once
#include "interaction/InteractionState.h"

/// Carrying a carton or a furniture crate: the probe selects on pickedUpLayer,
/// the carrying controls are shown and the focused object is taken in hand.
class PickupState : public InteractionState
{
public:
    /// Mask pickedUpLayer, carrying controls shown, OnPickUp.
    void EnterState(InteractionStateMachine& interactionManager) override;
    /// Hides the carrying controls.
    void ExitState(InteractionStateMachine& interactionManager) override;
};
