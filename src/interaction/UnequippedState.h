#pragma once
#include "interaction/InteractionState.h"

/// Empty-handed: the probe selects on the machine's unequippedLayer.
class UnequippedState : public InteractionState
{
public:
    /// Sets the probe's mask to unequippedLayer.
    void EnterState(InteractionStateMachine& interactionManager) override;
    /// Nothing to undo.
    void ExitState(InteractionStateMachine& interactionManager) override;
};
