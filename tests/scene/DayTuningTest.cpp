/*
 * Checks that the shipped day tuning file loads, that a minimal good text parses, and that each
 * faulty text is refused with an error naming the field at fault and without changing the target.
 */
#include <string>

#include <gtest/gtest.h>

#include "scene/DayTuning.h"

TEST(DayTuningTest, TheShippedFileReadsAndEachFaultNamesItsField)
{
    DayTuning shipped;
    std::string error;
    ASSERT_TRUE(DayTuning::Load(DayTuning::DefaultFile(), shipped, error)) << error;
    EXPECT_GT(shipped.timeMultiplier, 0.0f);

    // Kept without its braces so that a case can append a further field before closing the object.
    const std::string good = R"("timeMultiplier": 2, "fadeDuration": 0.5, "innerUIFadeDuration": 0.3, "timeBetweenFade": 0.2)";
    DayTuning t;
    ASSERT_TRUE(DayTuning::Parse("{" + good + "}", t, error)) << error;
    EXPECT_FLOAT_EQ(t.timeMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(t.timeBetweenFade, 0.2f);

    struct Case
    {
        std::string text;
        std::string field;
    };
    // In order: a missing field, an unknown field, a zero multiplier, text where a number belongs,
    // and a negative time.
    const Case cases[] = {
        {R"({"fadeDuration": 0.5, "innerUIFadeDuration": 0.3, "timeBetweenFade": 0.2})", "timeMultiplier"},
        {"{" + good + R"(, "speed": 3})", "speed"},
        {R"({"timeMultiplier": 0, "fadeDuration": 0.5, "innerUIFadeDuration": 0.3, "timeBetweenFade": 0.2})",
         "timeMultiplier"},
        {R"({"timeMultiplier": 1, "fadeDuration": "slow", "innerUIFadeDuration": 0.3, "timeBetweenFade": 0.2})",
         "fadeDuration"},
        {R"({"timeMultiplier": 1, "fadeDuration": 0.5, "innerUIFadeDuration": 0.3, "timeBetweenFade": -1})",
         "timeBetweenFade"},
    };
    for (const Case& c : cases)
    {
        DayTuning out;
        // A marker value that no case contains, so a partial write to the multiplier would show.
        out.timeMultiplier = 7.0f;
        std::string why;
        EXPECT_FALSE(DayTuning::Parse(c.text, out, why)) << c.text;
        EXPECT_NE(why.find("'" + c.field + "'"), std::string::npos) << why;
        EXPECT_FLOAT_EQ(out.timeMultiplier, 7.0f) << "nothing is taken from a faulty file";
    }
}
