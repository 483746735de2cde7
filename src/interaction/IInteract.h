#pragma once

/// Answered by every interact behaviour: the focus contract the probe drives
/// through the interactable on the same object. OnSelect on gaining focus,
/// OnDeselect on losing it, always in that order.
class IInteract
{
public:
    virtual ~IInteract() = default;
    /// Focus gained: outline on, optional item description, use button shown.
    virtual void OnSelect() = 0;
    /// Focus lost: outline off, description hidden, use button hidden.
    virtual void OnDeselect() = 0;
};
