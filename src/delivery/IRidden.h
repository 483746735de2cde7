#pragma once

/// A vehicle that knows whether the player is on it now.
class IRidden
{
public:
    virtual ~IRidden() = default;
    /// True while the player rides or drives it.
    virtual bool IsDriven() const = 0;
};
