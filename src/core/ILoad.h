#pragma once

/// A component that restores persistent state from its shared record.
class ILoad
{
public:
    virtual ~ILoad() = default;
    /// Takes this component's persistent fields from its record.
    virtual void LoadData() = 0;
};
