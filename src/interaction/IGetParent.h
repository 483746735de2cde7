#pragma once

class Transform;

/// A vehicle's cargo space, as the hand sees it when loading a parcel.
class IGetParent
{
public:
    virtual ~IGetParent() = default;
    /// Where loaded parcels jump to (world position of this transform), or nullptr.
    virtual Transform* GetParent() = 0;
    /// The vehicle takes note of one more parcel (counts it, checks capacity).
    virtual void AccessRoot() = 0;
};
