#pragma once
#include "interaction/Interaction.h"
#include "platform/scene/EventList.h"

/// The concrete interactable: its use list is wired by the scene (the
/// behaviour's InteractionEvent, or another component's operation); focus
/// changes are passed to the behaviour on the same object.
class Interactable : public Interaction
{
public:
    EventList<> onInteractEvent;  ///< the use action, scene-wired

    /// Invokes every call of onInteractEvent, in order.
    void OnInteract() override;
    /// Asks the behaviour to select itself (OnSelect).
    void OnFocus() override;
    /// Asks the behaviour to deselect itself (OnDeselect).
    void OnLoseFocus() override;
};
