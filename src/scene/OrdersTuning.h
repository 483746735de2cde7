#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// The authored tuning of customer orders and the town's delivery addresses
/// (assets/orders.json). Checked at load, naming file and field: every field
/// known and of its type and range, minTime not above maxTime, at least ten
/// addresses, house numbers unique, every address with at least one customer
/// name and its drop-off point on the road.
struct OrdersTuning
{
    struct Address
    {
        int houseNo = 0;
        std::string label;                   ///< "House 4"
        std::vector<std::string> lastNames;  ///< customer names of orders to the house
        glm::vec3 dropOff{0.0f};             ///< centre of the drop-off point on the road, town metres
    };

    bool isStartOrders = true;
    int maximumOrders = 3;
    int maximumItems = 4;
    float minTime = 20, maxTime = 40;    ///< game seconds between orders
    std::vector<Address> addresses;

    static constexpr int kMinimumAddresses = 10;
    /// The road's extent in the town (metres): drop-off points must lie on it.
    static constexpr float kRoadZ = -10.0f, kRoadHalfWidth = 3.0f, kRoadHalfLength = 58.0f;

    /// The file shipped with the game (the source tree's assets/orders.json).
    static std::string DefaultFile();
    /// Reads `file`; on a fault returns false with one line naming the file and the field.
    static bool Load(const std::string& file, OrdersTuning& out, std::string& error);
    /// Reads JSON text (the check of Load, for a file already read).
    static bool Parse(const std::string& text, OrdersTuning& out, std::string& why);
};
