#pragma once
#include <string>
#include <vector>

/// The authored data of one delivery address (assets/destinations.json): the
/// house's number and the last names of the people who order from it.
class Destination
{
public:
    int houseNo = 0;                     ///< the number on the house's front
    std::vector<std::string> lastNames;  ///< customer names of orders to this house (never empty)

    /// The last name at `index` (empty text when out of range).
    std::string GetLastName(int index) const
    {
        if (index < 0 || index >= static_cast<int>(lastNames.size())) return {};
        return lastNames[static_cast<size_t>(index)];
    }
};
