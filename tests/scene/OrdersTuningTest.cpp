/*
 * Checks the orders tuning file from both sides: the shipped file has to load and hold sensible
 * values, and a copy with one fault put in has to be refused with a message naming the faulty
 * field. The refusals are one parameterised test fed by a table of faults, each applied to a fresh
 * parse of the shipped file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/Storage.h"
#include "scene/OrdersTuning.h"

namespace
{
// An unreadable file becomes an empty object, so the parse itself does not throw.
nlohmann::json Shipped()
{
    return nlohmann::json::parse(Storage::ReadText(OrdersTuning::DefaultFile()).value_or("{}"));
}

struct BadCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(nlohmann::json&);
    const char* field;  ///< the field the refusal names
};
}

TEST(OrdersTuning, TheShippedFileHasTenHousesWithNamesAndDropOffsOnTheRoad)
{
    OrdersTuning t;
    std::string error;
    ASSERT_TRUE(OrdersTuning::Load(OrdersTuning::DefaultFile(), t, error)) << error;
    EXPECT_GE(t.addresses.size(), 10u);
    for (const auto& a : t.addresses)
    {
        EXPECT_FALSE(a.lastNames.empty()) << a.label;
        // The drop-off's z may differ from the road's centre line by up to half its width, either
        // way.
        EXPECT_NEAR(a.dropOff.z, OrdersTuning::kRoadZ, OrdersTuning::kRoadHalfWidth) << a.label;
    }
    EXPECT_LE(t.minTime, t.maxTime);
}

class OrdersTuningRefusal : public testing::TestWithParam<BadCase>
{
};

TEST_P(OrdersTuningRefusal, ABadFileIsRefusedNamingTheField)
{
    nlohmann::json j = Shipped();
    GetParam().spoil(j);
    OrdersTuning t;
    std::string why;
    EXPECT_FALSE(OrdersTuning::Parse(j.dump(), t, why));
    // A substring match, so the wording around the field name may change freely.
    EXPECT_NE(why.find(GetParam().field), std::string::npos) << why;
}

// TooFewAddresses removes a single house, which is a fault only while the shipped file holds the
// fewest allowed. The last argument turns each name into a test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Faults, OrdersTuningRefusal,
    testing::Values(
        BadCase{"UnknownKey", [](nlohmann::json& j) { j["orders"]["speed"] = 1; }, "orders.speed"},
        BadCase{"MissingKey", [](nlohmann::json& j) { j["orders"].erase("maxTime"); }, "orders.maxTime"},
        BadCase{"MinAboveMax", [](nlohmann::json& j) { j["orders"]["minTime"] = 99; j["orders"]["maxTime"] = 10; }, "orders.minTime"},
        BadCase{"MaximumItemsBelowTwo", [](nlohmann::json& j) { j["orders"]["maximumItems"] = 1; }, "orders.maximumItems"},
        BadCase{"TooFewAddresses", [](nlohmann::json& j) { j["addresses"].erase(0); }, "addresses"},
        BadCase{"RepeatedHouse", [](nlohmann::json& j) { j["addresses"][1]["houseNo"] = j["addresses"][0]["houseNo"]; }, "addresses[1].houseNo"},
        BadCase{"NoNames", [](nlohmann::json& j) { j["addresses"][2]["lastNames"] = nlohmann::json::array(); }, "addresses[2].lastNames"},
        BadCase{"EmptyName", [](nlohmann::json& j) { j["addresses"][2]["lastNames"][0] = ""; }, "addresses[2].lastNames[0]"},
        BadCase{"DropOffOffTheRoad", [](nlohmann::json& j) { j["addresses"][3]["dropOff"]["z"] = 4.0; }, "addresses[3].dropOff.z"}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });
