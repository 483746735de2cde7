#include "core/Money.h"

#include <fmt/format.h>

std::string Money::Amount(float dollars)
{
    std::string s = fmt::format("{:.2f}", dollars);
    if (s == "-0.00") s = "0.00";
    return s;
}

std::string Money::Label(float dollars) { return "$" + Amount(dollars); }

std::string Money::SpacedLabel(float dollars) { return "$ " + Amount(dollars); }
