#pragma once

/// A vehicle that has just delivered one parcel.
class IUpdateItemCount
{
public:
    virtual ~IUpdateItemCount() = default;
    /// One parcel fewer on board (never below 0).
    virtual void UpdateItemCount() = 0;
};
