#pragma once

/// Something that offers its own context buttons while it is in hand or being placed.
class IItemUI
{
public:
    virtual ~IItemUI() = default;
    /// Shows this object's context buttons (open, close, turn, place ...).
    virtual void SetUIButtons() = 0;
};
