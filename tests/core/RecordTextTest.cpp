#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/JsonRecordWriter.h"

// The record writer formats numbers and texts itself; its text must be what
// the JSON library would write for the same value, and read back exactly.
TEST(RecordText, NumbersAreTheLibrarysTextAndReadBackExactly)
{
    const float cases[] = {0.0f,    -0.0f,   0.1f,        300.0f,   -5.0f,   1e-5f,  3.2e-8f, 1e20f,
                           1e15f,   1e16f,   123456789.f, 0.0001f,  0.001f,  FLT_MAX, FLT_MIN, 1e-45f,
                           2.5f,    1.0f / 3, 9.99f,      -1234.5f, 16.0f,   1e-4f,  65536.25f};
    for (float f : cases)
    {
        std::string mine;
        JsonRecordWriter::AppendNumber(mine, f);
        std::string library = nlohmann::json(JsonRecordWriter::ShortestDouble(f)).dump();
        EXPECT_EQ(mine, library) << f;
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
