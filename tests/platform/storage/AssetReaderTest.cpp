/*
 * Runs a table of small reads against one parsed JSON object and compares the exact text left in
 * the error string that test and reader share. A second test checks that accepted values reach the
 * caller's variables, and that the first message outlives later bad reads.
 */
#include <gtest/gtest.h>

#include "platform/storage/AssetReader.h"

namespace
{
using nlohmann::json;

// This object is const, so operator[] on it may be used only with keys that exist; the missing
// field is therefore asked for by name through the reader.
const json kFile = json::parse(R"({
    "speed": 2.5, "count": 3, "on": true, "name": "Ada", "tint": "#12aBcF",
    "walk": {"points": [[1, 2, 3], [4, 5, 6]]}
})");

struct Case
{
    const char* what;
    void (*read)(AssetReader&);
    const char* error;  ///< empty: the read passes
};

const Case kCases[] = {
    {"a number in range", [](AssetReader& r) { float v; r.Number(kFile, "speed", v, 0, 5); }, ""},
    {"a number out of range", [](AssetReader& r) { float v; r.Number(kFile, "speed", v, 0, 2); },
     "x.json: field 'speed' must be a number from 0 to 2"},
    {"a text for a number", [](AssetReader& r) { float v; r.Number(kFile, "name", v, 0, 2); },
     "x.json: field 'name' must be a number from 0 to 2"},
    {"a fraction for a whole number", [](AssetReader& r) { int v; r.Int(kFile, "speed", v, 0, 9); },
     "x.json: field 'speed' must be a whole number from 0 to 9"},
    {"a missing field", [](AssetReader& r) { bool v; r.Bool(kFile, "off", v); }, "x.json: field 'off' is missing"},
    {"an unknown field", [](AssetReader& r) { r.Only(kFile, {"speed", "count", "on", "name", "tint"}); },
     "x.json: field 'walk' is not a known field"},
    {"a bad colour", [](AssetReader& r) { unsigned c; r.Colour(kFile, "name", c); },
     "x.json: field 'name' must be a colour \"#RRGGBB\""},
    {"a list too short, under a prefix",
     [](AssetReader& r) {
         // The prefix goes straight in front of the field name, giving 'walk.points'. The list
         // holds two points, so asking for at least three fails.
         r.prefix = "walk.";
         r.Array(kFile["walk"], "points", 3);
     },
     "x.json: field 'walk.points' must be a list of at least 3"},
    {"a point that is not three numbers", [](AssetReader& r) { glm::vec3 p; r.Point(kFile["walk"]["points"][0][0], "p", p); },
     "x.json: field 'p' must be [x, y, z] in metres"},
};
}

TEST(AssetReader, EachReadChecksItsKindAndRangeAndNamesTheField)
{
    for (const Case& c : kCases)
    {
        // Starting from a non-empty text proves that a passing read ends with an empty string, not
        // merely an untouched one.
        std::string error = "stale";
        AssetReader r("x.json", error);
        c.read(r);
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(r.ok(), std::string(c.error).empty()) << c.what;
    }
}

TEST(AssetReader, ValuesAreReadAndTheFirstFaultIsKept)
{
    std::string error;
    // With an empty file name the message starts at "field", without the "x.json: " seen in the
    // table.
    AssetReader r("", error);
    float speed = 0;
    int count = 0;
    unsigned tint = 0;
    glm::vec3 p{0.0f};
    r.Number(kFile, "speed", speed, 0, 5);
    r.Int(kFile, "count", count, 0, 5);
    r.Colour(kFile, "tint", tint);
    r.Point(kFile["walk"]["points"][1], "points[1]", p);
    EXPECT_TRUE(r.ok()) << error;
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(tint, 0x12ABCFu);
    EXPECT_EQ(p, glm::vec3(4, 5, 6));

    bool on = false;
    r.Int(kFile, "count", count, 5, 9);  // the first fault
    r.Bool(kFile, "none", on);
    EXPECT_EQ(error, "field 'count' must be a whole number from 5 to 9");
    EXPECT_EQ(count, 3) << "a refused read leaves the value alone";
}
