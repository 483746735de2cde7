/*
 * Sets up carton or crate carrying on entry; on exit the mask stays as it was.
 */
#include "interaction/PickupState.h"

#include "interaction/InteractionStateMachine.h"

void PickupState::EnterState(InteractionStateMachine& m)
{
    m.currentInteractableLayer = m.pickedUpLayer;
    m.ShowPickupControls(true);
    m.OnPickUp();
}

void PickupState::ExitState(InteractionStateMachine& m)
{
    m.ShowPickupControls(false);
}
