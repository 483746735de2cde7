/*
 * Turns ad sizes, positions, errors and responses into points or text; one table serves both
 * directions of the position names, so parsing and printing agree.
 */
#include "platform/ads/AdTypes.h"

#include <array>
#include <utility>

namespace
{
constexpr std::array<std::pair<AdPosition, const char*>, 8> kPositions{{
    {AdPosition::Top, "Top"},
    {AdPosition::Bottom, "Bottom"},
    {AdPosition::TopLeft, "TopLeft"},
    {AdPosition::TopRight, "TopRight"},
    {AdPosition::BottomLeft, "BottomLeft"},
    {AdPosition::BottomRight, "BottomRight"},
    {AdPosition::Center, "Center"},
    {AdPosition::Custom, "Custom"},
}};
}

glm::vec2 AdSizePoints(AdSize size)
{
    return size == AdSize::Banner ? glm::vec2(320.0f, 50.0f) : glm::vec2(300.0f, 250.0f);
}

// The match is exact and case-sensitive: "TopLeft" is found, "topleft" is not, and out then keeps
// its old value.
bool ParseAdPosition(const std::string& name, AdPosition& out)
{
    for (const auto& [p, n] : kPositions)
        if (name == n)
        {
            out = p;
            return true;
        }
    return false;
}

const char* AdPositionName(AdPosition position)
{
    for (const auto& [p, n] : kPositions)
        if (p == position) return n;
    // Reached only by a value outside the table, which ParseAdPosition would not read back.
    return "?";
}

std::string AdError::ToString() const
{
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::ToString() const
{
    if (responseId.empty()) return "";
    return "{ResponseId: " + responseId + ", Network: " + network + ", Creative: " + creative + "}";
}
