/*
 * Checks the loading of the authored records that a new game begins with, first from the shipped
 * folder and then from folders with one fault each. Load hands back the records and appends its
 * complaints to a list given by the caller, so the tests judge both together. The rules are
 * stricter than for save files: an unknown field is already an error and costs the whole file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/InitialRecords.h"

namespace
{
using InitialRecordsTest = CoreFixture;

// Both texts have to be in the same line, which ties the field to its file. An empty list gives
// false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
{
    for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}
}

TEST_F(InitialRecordsTest, TheShippedRecordsLoadCleanlyAndGiveANewShopAFairStart)
{
    std::vector<std::string> errors;
    InitialRecords r = InitialRecords::Load(InitialRecords::DefaultFolder(), errors);
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(r.playerData.playerMoney, 100.0f);
    EXPECT_LE(r.playerData.playerMoney, 1000.0f);
    EXPECT_GT(r.playerData.boxAmount, 0);
    EXPECT_FALSE(r.playerData.tutorialDone);
    EXPECT_EQ(r.playerData.savedTutorialStep, 0);
    EXPECT_FALSE(r.playerData.isStoreOpen);
    EXPECT_FALSE(r.playerData.isVanBought);
    EXPECT_TRUE(r.playerData.isVibrating);
    EXPECT_EQ(r.playerData.musicVolume, 1.0f);
    EXPECT_EQ(r.playerData.sfxVolume, 1.0f);
    EXPECT_EQ(r.sessionStatsData.satisfiedCustomers, 0);
    EXPECT_TRUE(r.boxData.boxes.empty());
    EXPECT_TRUE(r.shelvingSystemData.shelvingSystems.empty());
    EXPECT_TRUE(r.crateData.crates.empty());
}

TEST_F(InitialRecordsTest, FaultyAuthoredFilesAreErrorsNamingTheFileAndTheField)
{
    struct Case
    {
        const char* file;
        const char* content;  // nullptr: no file
        const char* field;
    };
    const Case cases[] = {
        {"PlayerData.json", R"({"playerMoney":300,"startingCash":5})", "startingCash"},  // unknown field
        {"PlayerData.json", R"({"playerMoney":"300"})", "playerMoney"},
        {"PlayerData.json", R"({"sfxVolume":1.5})", "sfxVolume"},
        {"BoxData.json", R"({"boxes":[{"position":{"x":1,"q":2}}]})", "boxes[0].position.q"},
        {"CrateData.json", nullptr, "missing"},
        {"SessionStats.json", "{", "not valid JSON"},
    };
    for (const Case& c : cases)
    {
        // The folder is numbered by the case's index, initial-0 to initial-5, so no case finds the
        // files of another.
        const std::string folder = data.path + "/initial-" + std::to_string(&c - cases);
        Storage::CreateFolder(folder);
        for (const char* f : {"PlayerData.json", "SessionStats.json", "BoxData.json", "ShelvingSystem.json",
                              "CrateData.json"})
        {
            if (std::string(f) != c.file) WriteRaw(folder + "/" + f, "{}");
        }
        if (c.content) WriteRaw(folder + "/" + c.file, c.content);

        std::vector<std::string> errors;
        InitialRecords r = InitialRecords::Load(folder, errors);
        // Four files are plain "{}" and raise nothing, so exactly one error must come from the
        // faulty one. The check is fatal because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.file << " " << (c.content ? c.content : "");
        EXPECT_TRUE(AnyContains(errors, folder + "/" + c.file, c.field)) << errors[0];
        if (std::string(c.file) == "PlayerData.json")
        {
            // In the first case playerMoney is a valid 300, yet 0 is expected because the unknown
            // field beside it rejects the whole file.
            EXPECT_EQ(r.playerData.playerMoney, 0.0f) << "a faulty file leaves the record at its defaults";
        }
    }
}
