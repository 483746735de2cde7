#pragma once

/// Answered by every vehicle controller: the vehicle's speed value.
class IGetCurrentSpeed
{
public:
    virtual ~IGetCurrentSpeed() = default;
    /// The signed speed value (positive forwards, negative in reverse); a
    /// value not above 0.1 counts as at rest.
    virtual float GetSpeedKmph() = 0;
};
