/*
 * Checks that device finger ids map to small numbers counted from 1, with 0 returned for a finger
 * that is not down.
 */
#include <gtest/gtest.h>

#include "platform/input/FingerNumbers.h"

TEST(FingerNumbers, FingersAreNumberedFromOneAndFreedNumbersAreReused)
{
    FingerNumbers f;
    const int64_t a = 0, b = 987654321012LL, c = -5;
    EXPECT_EQ(f.Begin(a), 1) << "device finger 0 must not become the mouse's pointer 0";
    EXPECT_EQ(f.Begin(b), 2);
    EXPECT_EQ(f.Begin(a), 1) << "already down";
    EXPECT_EQ(f.Find(b), 2);
    EXPECT_EQ(f.End(a), 1);
    EXPECT_EQ(f.Find(a), 0);
    EXPECT_EQ(f.Begin(c), 1) << "the lowest free number";
    // c has taken 1 and b still holds 2.
    EXPECT_EQ(f.Begin(a), 3);
    EXPECT_EQ(f.End(12345), 0);
}
