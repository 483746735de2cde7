/*
 * Switches the machine to parcel carrying on entry; exit leaves the mask for the next state to
 * set.
 */
#include "interaction/ParcelProductState.h"

#include "interaction/InteractionStateMachine.h"

void ParcelProductState::EnterState(InteractionStateMachine& m)
{
    m.currentInteractableLayer = m.onProductLayer;
    m.ShowPickupControls(true);
    m.OnPickUp();
}

void ParcelProductState::ExitState(InteractionStateMachine& m)
{
    m.ShowPickupControls(false);
}
