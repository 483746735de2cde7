#pragma once
#include <string>

/// Text forms of money amounts (dollars, float).
class Money
{
public:
    /// The amount with two decimals ("12.50", "-3.00"); an amount that rounds
    /// to zero is "0.00", never "-0.00".
    static std::string Amount(float dollars);
    /// A dollar sign followed by the amount with two decimals ("$12.50").
    static std::string Label(float dollars);
    /// A dollar sign, a space and the amount ("$ 12.50"): cart totals and order prices.
    static std::string SpacedLabel(float dollars);
};
