#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/JsonRecordWriter.h"

// The record writer formats numbers and texts itself: a number's text must
// read back to the same float, and be the text the JSON library itself
// writes for the value it reads (so files look the same whoever writes them).
TEST(RecordText, NumbersAreTheLibrarysTextAndReadBackExactly)
{
    const float cases[] = {0.0f,    -0.0f,   0.1f,        300.0f,   -5.0f,   1e-5f,  3.2e-8f, 1e20f,
                           1e15f,   1e16f,   123456789.f, 0.0001f,  0.001f,  FLT_MAX, FLT_MIN, 1e-45f,
                           2.5f,    1.0f / 3, 9.99f,      -1234.5f, 16.0f,   1e-4f,  65536.25f};
    for (float f : cases)
    {
        std::string mine;
        JsonRecordWriter::AppendNumber(mine, f);
        EXPECT_EQ(mine, nlohmann::json(std::stod(mine)).dump()) << f;
        float back = static_cast<float>(nlohmann::json::parse(mine).get<double>());
        EXPECT_EQ(std::signbit(back), std::signbit(f)) << mine;
        EXPECT_EQ(back, f) << mine;
    }
}

TEST(RecordText, TextsAreEscapedAndBadBytesReplaced)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    for (const Case& c : {Case{"Milk Box", "\"Milk Box\""}, Case{"say \"hi\"\n", "\"say \\\"hi\\\"\\n\""},
                          Case{"Crème", "\"Crème\""}, Case{std::string("a\xff") + "b", "\"a\xef\xbf\xbd" "b\""}})
    {
        std::string s;
        JsonRecordWriter::AppendString(s, c.in);
        EXPECT_EQ(s, c.out) << c.in;
    }
}
