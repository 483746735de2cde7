#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/BoxData.h"
#include "core/JsonRecordWriter.h"
#include "core/RecordPrint.h"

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

namespace
{
SingleBoxData Carton(const std::string& name, float x, int items)
{
    SingleBoxData b;
    b.productName = name;
    b.productID = 3;
    b.quantity = items;
    b.position = {x, 0.5f, -2.0f};
    for (int i = 0; i < items; ++i) b.itemTransforms.push_back(ItemTransform{{0.1f * i, 0, 0}, {1, 0, 0, 0}});
    return b;
}
}

// A file written again after a few of its records changed reuses the texts
// of the unchanged ones: the text must always be the one made from scratch,
// whatever changed, grew, shrank or moved, and every problem is still told.
TEST(RecordText, ReusedElementTextsGiveTheTextMadeFromScratch)
{
    BoxData boxes;
    for (int i = 0; i < 4; ++i) boxes.boxes.push_back(Carton("MilkBox", static_cast<float>(i), i + 1));
    JsonRecordWriter::ListCache cache;
    const struct
    {
        const char* change;
        void (*apply)(BoxData&);
    } steps[] = {
        {"nothing", [](BoxData&) {}},
        {"one float of one carton", [](BoxData& d) { d.boxes[2].position.x += 0.25f; }},
        {"the sign of a zero", [](BoxData& d) { d.boxes[1].itemTransforms[0].itemPosition.x = -0.0f; }},
        {"a name", [](BoxData& d) { d.boxes[0].productName = "SodaBox"; }},
        {"a carton added", [](BoxData& d) { d.boxes.push_back(Carton("EggBox", 9, 2)); }},
        {"the first carton gone", [](BoxData& d) { d.boxes.erase(d.boxes.begin()); }},
        {"two cartons swapped", [](BoxData& d) { std::swap(d.boxes[0], d.boxes[1]); }},
        {"a product out of a carton", [](BoxData& d) { d.boxes[1].itemTransforms.pop_back(); }},
        {"a value out of range", [](BoxData& d) { d.boxes[2].position.y = 1e9f; }},
        {"nothing after the problem", [](BoxData&) {}},
        {"every carton gone", [](BoxData& d) { d.boxes.clear(); }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        step.apply(boxes);
        std::vector<std::string> fresh, reused;
        const std::string expected = JsonRecordWriter::Write(boxes, fresh);
        EXPECT_EQ(JsonRecordWriter::Write(boxes, reused, 256, &cache), expected);
        EXPECT_EQ(reused, fresh);
    }
}

// A record's print changes with every value it holds, to the bit.
TEST(RecordText, PrintsDifferWheneverAValueDiffers)
{
    SingleBoxData base = Carton("MilkBox", 1, 2);
    base.position.z = 0.0f;
    const std::string print = RecordPrint::Of(base);
    EXPECT_EQ(RecordPrint::Of(SingleBoxData(base)), print);
    const struct
    {
        const char* change;
        void (*apply)(SingleBoxData&);
    } changes[] = {
        {"name", [](SingleBoxData& b) { b.productName = "MilkBo"; }},
        {"name longer", [](SingleBoxData& b) { b.productName += "x"; }},
        {"id", [](SingleBoxData& b) { b.productID = 4; }},
        {"flag", [](SingleBoxData& b) { b.isBoxOpen = true; }},
        {"signed zero", [](SingleBoxData& b) { b.position.z = -0.0f; }},
        {"rotation part", [](SingleBoxData& b) { b.rotation.w = 0.5f; }},
        {"nested float", [](SingleBoxData& b) { b.itemTransforms[1].itemPosition.x = 0.2f; }},
        {"list length", [](SingleBoxData& b) { b.itemTransforms.pop_back(); }},
    };
    for (const auto& c : changes)
    {
        SingleBoxData changed = base;
        c.apply(changed);
        EXPECT_NE(RecordPrint::Of(changed), print) << c.change;
    }
}
