/*
 * Checks how tutorial steps are read from JSON and what a step's event does to the scene. Load
 * takes a file and Parse takes text with a name to use in messages; both return the steps and add
 * any faults to the vector the caller passes in. The tests cover the default file, an event run
 * against objects created after parsing, and a table of broken inputs whose first message must
 * match word for word.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "tutorial/TutorialSteps.h"

namespace
{
class TutorialStepsTest : public SceneFixture
{
};

TEST_F(TutorialStepsTest, ShippedStepsCoverStepsZeroToSevenAndAnEnd)
{
    std::vector<std::string> errors;
    auto steps = TutorialSteps::Load(TutorialSteps::DefaultFile(), *scene, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // Steps 0 to 7 plus at least one closing step make nine. It is an ASSERT because the last loop
    // indexes steps 1 to 7 directly.
    ASSERT_GE(steps.size(), 9u);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        ASSERT_TRUE(steps[i]);
        EXPECT_EQ(steps[i]->tutorialStep, static_cast<int>(i));
        EXPECT_FALSE(steps[i]->tutorialName.empty());
        if (steps[i]->turnOnMessage) { EXPECT_FALSE(steps[i]->tutorialDescription.empty()) << i; }
        if (steps[i]->hasWaypoint) { EXPECT_FALSE(steps[i]->waypointTargetPath.empty()) << i; }
    }
    // The player-facing steps 1 to 7 each tell the player what to do.
    for (size_t i = 1; i <= 7; ++i) EXPECT_TRUE(steps[i]->turnOnMessage) << i;
}

TEST_F(TutorialStepsTest, EventListSwitchesListedObjectsThatExistWhenTheStepBegins)
{
    const char* text = R"({"steps":[{"tutorialName":"a","turnOnMessage":false,"hasWaypoint":false,
        "tutorialDescription":"","activate":["UI/Later","UI/Never"],"deactivate":["UI/Old"]}]})";
    std::vector<std::string> errors;
    auto steps = TutorialSteps::Parse(text, "t.json", *scene, errors);
    ASSERT_EQ(steps.size(), 1u);
    // Nothing under UI exists while Parse runs, so the paths can only be looked up when the event
    // is invoked. UI/Never is never created, and the event has to pass over it and still switch
    // the other two.
    SceneObject& ui = scene->CreateObject("UI");
    SceneObject& later = scene->CreateObject("Later", &ui);  // made after the file was read
    later.SetActive(false);
    SceneObject& old = scene->CreateObject("Old", &ui);
    steps[0]->tutorialEvent.Invoke();
    EXPECT_TRUE(later.activeSelf());
    EXPECT_FALSE(old.activeSelf());
}

TEST_F(TutorialStepsTest, FaultsNameTheFileAndTheField)
{
    // The fields of a valid step without the braces, so that a case can wrap them and append one
    // bad field after them.
    const std::string good = R"("tutorialName":"a","turnOnMessage":true,"hasWaypoint":false,"tutorialDescription":"x")";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "t.json: (file): not valid JSON"},
        {R"({"stepz":[]})", "t.json: steps: missing"},
        {R"({"steps":{}})", "t.json: steps: expected a list of steps"},
        {R"({"steps":[3]})", "t.json: steps[0]: expected an object"},
        {R"({"steps":[{)" + good + R"(},{"turnOnMessage":true,"hasWaypoint":false,"tutorialDescription":"x"}]})",
         "t.json: steps[1].tutorialName: missing"},
        {R"({"steps":[{"tutorialName":"a","turnOnMessage":"yes","hasWaypoint":false,"tutorialDescription":"x"}]})",
         "t.json: steps[0].turnOnMessage: expected true or false"},
        {R"({"steps":[{)" + good + R"(,"waypointOffset":[1,2]}]})",
         "t.json: steps[0].waypointOffset: expected three numbers [x, y, z]"},
        {R"({"steps":[{)" + good + R"(,"colour":1}]})", "t.json: steps[0].colour: unknown field"},
        {R"({"steps":[{"tutorialName":"a","turnOnMessage":false,"hasWaypoint":true,"tutorialDescription":""}]})",
         "t.json: steps[0].waypointTarget: a step with an arrow needs a target"},
        {R"({"steps":[{"tutorialName":"a","turnOnMessage":true,"hasWaypoint":false,"tutorialDescription":""}]})",
         "t.json: steps[0].tutorialDescription: a step with a message needs a text"},
        {R"({"steps":[{)" + good + R"(,"activate":["ok",""]}]})", "t.json: steps[0].activate: expected a list of object paths"},
    };
    for (const auto& [text, error] : cases)
    {
        std::vector<std::string> errors;
        auto steps = TutorialSteps::Parse(text, "t.json", *scene, errors);
        // One bad step discards the whole list: in the case with a good steps[0] and a nameless
        // steps[1], the good one is not returned either.
        EXPECT_TRUE(steps.empty()) << text;
        // Must stop here when there is no error, since front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_EQ(errors.front(), error) << text;
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(TutorialSteps::Load("/nonexistent/tutorial.json", *scene, errors).empty());
    // The whole vector is compared, so there is exactly one error, and it names the file without
    // its directory.
    EXPECT_EQ(errors, std::vector<std::string>{"tutorial.json: the file could not be read"});
}
}
