#pragma once
#include "interaction/InteractionState.h"
#include "platform/scene/Ref.h"

class IMove;
class IItemUI;
class Component;

/// Placing a shelving unit: the probe selects nothing, the unit follows the
/// view on the floor at the machine's yOffset, the turn-and-place panel is
/// shown. Left when the unit is put down (pickupObject with UnEquipped).
class MoveFurnitureState : public InteractionState
{
public:
    IMove* _moveInterface = nullptr;   ///< the unit being placed (valid while moveOwner lives)
    IItemUI* _UIInterface = nullptr;   ///< the unit's context buttons (valid while uiOwner lives)

    /// Empty mask, then starts placement (refused with "Already Moving Funriture" while placing).
    void EnterState(InteractionStateMachine& interactionManager) override;
    /// Follows the view with the unit (see InteractionStateMachine::FollowPlacement).
    void UpdateState(InteractionStateMachine& interactionManager) override;
    /// Ends placement: panel and its turn and place buttons hidden, collider solid, unit parented to inStoreParent, mask unequippedLayer.
    void ExitState(InteractionStateMachine& interactionManager) override;

private:
    Ref<Component> moveOwner;
    Ref<Component> uiOwner;
};
