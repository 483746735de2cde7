#pragma once

/// A vehicle's parcel count against its capacity.
class ICheckCount
{
public:
    virtual ~ICheckCount() = default;
    /// One more parcel has been put into the storage (warns past the capacity).
    virtual void CheckCount() = 0;
    /// Parcels on board now.
    virtual int GetCount() = 0;
    /// Whether the storage holds as many parcels as the vehicle carries.
    virtual bool IsFull() = 0;
};
