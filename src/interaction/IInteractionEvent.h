#pragma once

/// Answered by the interact behaviours that have a use action of their own;
/// the scene wires the interactable's use list to InteractionEvent.
class IInteractionEvent
{
public:
    virtual ~IInteractionEvent() = default;
    /// The object's own use action (main thread, during the use press).
    virtual void InteractionEvent() = 0;
};
