#pragma once

/// Whether a vehicle (or a cargo space, on its vehicle's behalf) may be used.
class IGetUnlocked
{
public:
    virtual ~IGetUnlocked() = default;
    /// True once the vehicle has been bought (or is usable from the start).
    virtual bool GetUnlocked() = 0;
};
