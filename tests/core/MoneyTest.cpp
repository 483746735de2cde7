#include <gtest/gtest.h>

#include "core/Money.h"

TEST(Money, AmountsShowTwoDecimalsAndNoNegativeZero)
{
    struct Case
    {
        float dollars;
        const char* amount;
    };
    const Case cases[] = {
        {0.0f, "0.00"},      {-0.0f, "0.00"},     {-0.004f, "0.00"},   {0.004f, "0.00"},
        {12.5f, "12.50"},    {-3.0f, "-3.00"},    {1234.567f, "1234.57"}, {0.125f, "0.12"} /* exactly half: to even */,
        {19.99f, "19.99"},   {-0.006f, "-0.01"},  {1e6f, "1000000.00"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Money::Amount(c.dollars), c.amount) << c.dollars;
        EXPECT_EQ(Money::Label(c.dollars), std::string("$") + c.amount);
        EXPECT_EQ(Money::SpacedLabel(c.dollars), std::string("$ ") + c.amount);
    }
}
