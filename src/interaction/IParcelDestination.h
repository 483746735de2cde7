#pragma once

class DestinationClass;

/// Answered by the parcel box: the address it goes to. The hand reads it when
/// the parcel is loaded into a vehicle, to add it to the current delivery run.
class IParcelDestination
{
public:
    virtual ~IParcelDestination() = default;
    /// The box's destination, or nullptr while it has none.
    virtual DestinationClass* GetBoxDestination() = 0;
};
