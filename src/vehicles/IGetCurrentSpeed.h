#pragma once

/// Answered by every vehicle controller: the vehicle's speed value.
class IGetCurrentSpeed
{
public:
    virtual ~IGetCurrentSpeed() = default;
    /// The signed speed value (positive forwards, negative in reverse); a
    /// value within 0.1 of 0, either way, counts as at rest.
    virtual float GetSpeedKmph() = 0;
};
