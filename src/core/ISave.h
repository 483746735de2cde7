#pragma once

/// A component that keeps persistent state: SaveData copies its persistent
/// fields into its shared record and has the record's file written.
class ISave
{
public:
    virtual ~ISave() = default;
    /// Writes this component's persistent fields into its record and saves the file.
    virtual void SaveData() = 0;
};
