/*
 * Checks how two sets of settings are loaded: Tuning, which the world needs to start, and
 * FrontEndTuning. The shipped files must load, and damaged ones must be refused with a message
 * that names the field at fault. Most Tuning faults are made by editing the parsed shipped JSON
 * and handing its text to Parse; one is written into a copied assets folder for BuildWorld to
 * find. The front-end faults are small literal documents written to a temporary file for Load.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/TempFolder.h"
#include "scene/FrontEndTuning.h"
#include "scene/Tuning.h"
#include "scene/World.h"

namespace
{
// Reads the file anew on every call, so a test can damage its copy without touching another's.
nlohmann::json Shipped()
{
    std::ifstream in(Tuning::DefaultFile());
    return nlohmann::json::parse(in);
}
}

TEST(Tuning, TheShippedFileReadsWhole)
{
    Tuning t;
    std::string error;
    ASSERT_TRUE(Tuning::Load(Tuning::DefaultFile(), t, error)) << error;
    EXPECT_FLOAT_EQ(t.player.walkSpeed, 3.2f);
    EXPECT_LT(t.player.walkSpeed, t.player.sprintSpeed);
    EXPECT_FLOAT_EQ(t.player.headBob.sprintAmountY, 0.05f);
    EXPECT_FLOAT_EQ(t.player.holdPoint.z, 0.75f);
    EXPECT_FLOAT_EQ(t.hand.reach, 3.5f);
    EXPECT_EQ(t.starter.product, "BlueberryYogurt");
    EXPECT_EQ(t.starter.unit, "SingleFridge");
}

TEST(Tuning, AFaultyFileIsRefusedNamingTheFileAndTheField)
{
    struct Case
    {
        const char* pointer;  ///< the JSON pointer of the value to change
        nlohmann::json value; ///< null: remove it
        std::string error;
    };
    // Each case holds a single fault, so the message has one field to name. They cover a missing
    // leaf, a missing group, a value out of range, a wrong type, an unknown key and an empty
    // string.
    const Case cases[] = {
        {"/player/headBob/walkSpeed", nullptr, "tuning.json: field 'player.headBob.walkSpeed' is missing"},
        {"/hand", nullptr, "tuning.json: field 'hand' is missing"},
        {"/starter/cartonPosition/y", nullptr, "tuning.json: field 'starter.cartonPosition.y' is missing"},
        {"/player/walkSpeed", 0.0, "tuning.json: field 'player.walkSpeed' is 0, outside"},
        {"/player/fieldOfView", "wide", "tuning.json: field 'player.fieldOfView' is not a number"},
        {"/hand/grip", 1.0, "tuning.json: field 'hand.grip' is not a field of this record"},
        {"/starter/unit", "", "tuning.json: field 'starter.unit' is empty"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pointer);
        nlohmann::json doc = Shipped();
        const nlohmann::json::json_pointer at(c.pointer);
        // For /player/headBob/walkSpeed the parent pointer is /player/headBob and back() is
        // walkSpeed, so erase drops that one key. Assigning through a pointer creates an absent
        // key, which is how hand.grip gets in.
        if (c.value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        Tuning t;
        // A marker unlike the shipped 3.5, so a Parse that wrote the reach before finding the
        // fault would be caught.
        t.hand.reach = -1.0f;
        std::string error;
        EXPECT_FALSE(Tuning::Parse(doc.dump(), "tuning.json", t, error));
        // rfind from position 0 can match at the start alone, which makes this a prefix test and
        // leaves open the bounds printed after "outside".
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_FLOAT_EQ(t.hand.reach, -1.0f) << "a refused file changes nothing";
    }
    Tuning t;
    std::string error;
    EXPECT_FALSE(Tuning::Parse("{", "tuning.json", t, error));
    EXPECT_EQ(error, "tuning.json: not valid JSON");
    // The message carries the bare file name, without the folder.
    EXPECT_FALSE(Tuning::Load("/no/such/tuning.json", t, error));
    EXPECT_EQ(error, "tuning.json: the file could not be read");
}

TEST(Tuning, TheWorldRefusesToStartWithAStarterTheCatalogueDoesNotHold)
{
    Log::SetConsole(false);
    TempFolder temp;
    const std::filesystem::path assets = std::filesystem::path(temp.path) / "assets";
    std::filesystem::copy(Assets::Folder(), assets, std::filesystem::copy_options::recursive);
    nlohmann::json doc = Shipped();
    doc["starter"]["product"] = "Caviar";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before BuildWorld reads it.
    std::ofstream(assets / "tuning.json") << doc.dump(2);
    Scene scene;
    WorldOptions o;
    o.dataDir = temp.path + "/data";
    o.assetsDir = assets.string();
    std::string error;
    EXPECT_FALSE(BuildWorld(scene, o, error));
    Assets::SetFolder("");
    EXPECT_EQ(error, "tuning.json: field 'starter.product' names \"Caviar\", which the catalogue does not hold");
}

// The front end's timings: the shipped file reads, and each kind of fault names its field.
TEST(FrontEndTuningTest, TheShippedFileReadsAndABadFieldIsNamed)
{
    FrontEndTuning t;
    std::string error;
    ASSERT_TRUE(FrontEndTuning::Load(FrontEndTuning::DefaultFile(), t, error)) << error;
    EXPECT_LE(t.progressAnimationMultiplier, 3.0f);
    struct Case
    {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {R"({"loading":{"progressAnimationMultiplier":4,"startLoadingTime":0},"start":{"waitDuration":1,"fadeDuration":1},"quit":{"tweenDuration":0.2}})",
         "loading.progressAnimationMultiplier"},
        {R"({"loading":{"progressAnimationMultiplier":1,"startLoadingTime":0},"start":{"fadeDuration":1},"quit":{"tweenDuration":0.2}})",
         "start.waitDuration"},
        {R"({"loading":{"progressAnimationMultiplier":1,"startLoadingTime":0},"start":{"waitDuration":1,"fadeDuration":1},"quit":{"tweenDuration":0.2,"extra":1}})",
         "quit.extra"},
    };
    // The process id keeps test processes running side by side off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("pr-frontend-" + std::to_string(getpid()) + ".json");
    for (const Case& c : cases)
    {
        std::ofstream(path) << c.text;
        // Fresh for each case, so a field name left by an earlier message cannot satisfy the
        // search below.
        std::string why;
        EXPECT_FALSE(FrontEndTuning::Load(path.string(), t, why)) << c.text;
        EXPECT_NE(why.find(c.names), std::string::npos) << why;
    }
    std::filesystem::remove(path);
}
