#include <gtest/gtest.h>

#include "core/Money.h"

TEST(Money, AmountsShowTwoDecimalsRoundingHalvesAwayFromZeroAndNoNegativeZero)
{
    struct Case
    {
        float dollars;
        const char* amount;
    };
    const Case cases[] = {
        {0.0f, "0.00"},      {-0.0f, "0.00"},     {-0.004f, "0.00"},   {0.004f, "0.00"},
        {12.5f, "12.50"},    {-3.0f, "-3.00"},    {1234.567f, "1234.57"}, {0.125f, "0.13"} /* exactly half: away from zero */,
        {19.99f, "19.99"},   {-0.006f, "-0.01"},  {1e6f, "1000000.00"},
        // Halves (exact in binary) go away from zero, as the game's "${0:0.00}" formats do.
        {0.625f, "0.63"},    {-0.125f, "-0.13"},  {-0.625f, "-0.63"},  {0.375f, "0.38"},
        {2.5f, "2.50"},      {0.995f, "1.00"} /* a carry into the whole part */,
        {-0.005f, "-0.01"},  {99.995f, "100.00"}, {0.1f, "0.10"}, {3e9f, "3000000000.00"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Money::Amount(c.dollars), c.amount) << c.dollars;
        EXPECT_EQ(Money::Label(c.dollars), std::string("$") + c.amount);
        EXPECT_EQ(Money::SpacedLabel(c.dollars), std::string("$ ") + c.amount);
    }
}
