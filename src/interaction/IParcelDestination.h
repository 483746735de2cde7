#pragma once

class DestinationClass;

/// Answered by the parcel box: the address it goes to. The hand uses it when
/// the parcel is loaded into a vehicle, to add the address to the current
/// delivery run.
class IParcelDestination
{
public:
    virtual ~IParcelDestination() = default;
    /// The box's destination, or nullptr while it has none.
    virtual DestinationClass* GetBoxDestination() = 0;
    /// Raises the hub's addToCurrentDestinationsList with the box's destination
    /// (nothing while it has none). The parcel box raises it because it knows
    /// the address type in full.
    virtual void AddToCurrentDestinations() = 0;
};
