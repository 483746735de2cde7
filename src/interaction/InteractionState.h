#pragma once

class InteractionStateMachine;

/// One state of the interaction state machine: what the hand holds. The
/// machine calls EnterState on switching to it, UpdateState every walking
/// frame after the probe, and ExitState on switching away.
class InteractionState
{
public:
    virtual ~InteractionState() = default;
    /// Entered: sets the probe's layers and starts what the state shows.
    virtual void EnterState(InteractionStateMachine& interactionManager) = 0;
    /// Left: undoes what the state showed.
    virtual void ExitState(InteractionStateMachine& interactionManager) = 0;
    /// Per-frame step (game frame clock); nothing unless a state needs one.
    virtual void UpdateState(InteractionStateMachine& /*interactionManager*/) {}
};
