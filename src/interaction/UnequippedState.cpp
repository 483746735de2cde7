/*
 * Sets the mask for empty hands on entry, which is all it does.
 */
#include "interaction/UnequippedState.h"

#include "interaction/InteractionStateMachine.h"

void UnequippedState::EnterState(InteractionStateMachine& m)
{
    m.currentInteractableLayer = m.unequippedLayer;
}

void UnequippedState::ExitState(InteractionStateMachine&) {}
