/*
 * Checks how the five records travel between memory and the save folder. A data manager that is
 * switched on reads each file or, where there is none, writes the initial record and then loads
 * it. Damage is handled in steps: a bad value costs its field or its list element, and a file that
 * is no record at all is moved aside and replaced by the initial record. The tests plant file
 * texts before starting the manager, then compare the records, the log lines and the folder's
 * contents. Writing is held to the same ranges as reading, so that saved files stay readable.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/RecordJson.h"
#include "core/CoreFixture.h"

namespace
{
// The layout rules applied by hand to records with the defaults.
const char* const newPlayer =
    R"({"tutorialDone":false,"savedTutorialStep":0,"playerMoney":0.0,"isStoreOpen":false,"isDayOver":false,)"
    R"("isDayRunning":false,"firstEntry":false,"currentDay":0,"totalWorkingHours":0.0,"timeOfDay":0,)"
    R"("currentHours":0.0,"currentMinutes":0.0,"isVibrating":true,"musicVolume":1.0,"sfxVolume":1.0,)"
    R"("isVanBought":false,"expansionIndexA":0,"expansionIndexB":0,"boxAmount":0})";
const char* const newStats =
    R"({"satisfiedCustomers":0,"totalIncome":0.0,"suppliesCost":0.0,"otherCost":0.0,"totalProfit":0.0})";

// Only for records whose values are all in range: any problem the writer reports fails the calling
// test.
template <class R>
std::string Text(const R& r)
{
    std::vector<std::string> problems;
    std::string t = RecordJson::Write(r, problems);
    EXPECT_TRUE(problems.empty());
    return t;
}

// Unlike a full core build, this fixture starts no manager by itself, so a test can put files into
// the save folder first and then call StartDataManager.
class SaveFilesTest : public CoreFixture
{
protected:
    /// A data manager whose fields hold `initial` before loading, switched on.
    DataManager& StartDataManager(const PlayerData& initial = PlayerData{})
    {
        SceneObject& o = scene->CreateObject("DataManager");
        // The object is inactive while the component is added, which leaves room to set
        // playerData. Switching it on starts the loading, and a record set after that would come
        // too late to serve as the initial one.
        o.SetActive(false);
        DataManager& dm = o.AddComponent<DataManager>();
        dm.playerData = initial;
        o.SetActive(true);
        return dm;
    }
};
}

TEST_F(SaveFilesTest, TheSavePathIsTheDataFolderFollowedBySaves)
{
    // The path ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(DataSystem::SAVE_PATH(), data.path + "/Saves/");
    EXPECT_EQ(DataSystem::FullPath(SaveFileType::ShelvingSystem), data.path + "/Saves/ShelvingSystem.json");
    EXPECT_EQ(DataSystem::FullPath(SaveFileType::BoxData), data.path + "/Saves/BoxData.json");
}

TEST_F(SaveFilesTest, AFirstStartWritesAllFiveFilesWithTheInitialRecordsExactly)
{
    StartDataManager();
    // The whole folder listing is compared, so a leftover temporary file or a copy set aside would
    // fail here too.
    EXPECT_EQ(SaveFolderEntries(), (std::vector<std::string>{"BoxData.json", "CrateData.json", "PlayerData.json",
                                                             "SessionStats.json", "ShelvingSystem.json"}));
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), newPlayer);
    EXPECT_EQ(SaveText(SaveFileType::SessionStats), newStats);
    EXPECT_EQ(SaveText(SaveFileType::BoxData), R"({"boxes":[]})");
    EXPECT_EQ(SaveText(SaveFileType::ShelvingSystem), R"({"shelvingSystems":[]})");
    EXPECT_EQ(SaveText(SaveFileType::CrateData), R"({"crates":[]})");
    // The records were read back from the files: each file written and then loaded.
    EXPECT_EQ(log.Count("Loading save file"), 5);
    EXPECT_TRUE(DataManager::instance->playerData.isVibrating);
    EXPECT_EQ(DataManager::instance->playerData.musicVolume, 1.0f);
}

TEST_F(SaveFilesTest, NestedRecordsAreLaidOutFieldByFieldInOrder)
{
    BoxData boxes;
    SingleBoxData box;
    box.productName = "Milk Box";
    box.instanceID = -1234.0f;
    box.productID = 3;
    box.quantity = 2;
    box.isBoxOpen = true;
    box.position = {1.5f, 0.25f, -2.0f};
    // The constructor takes w first but the file has w last, so (0.5, 0.5, -0.5, 0.5) must come
    // out as x 0.5, y -0.5, z 0.5, w 0.5. The single negative part makes a mix-up of the order
    // visible.
    box.rotation = glm::quat(0.5f, 0.5f, -0.5f, 0.5f);  // w, x, y, z
    box.itemTransforms = {ItemTransform{{0.1f, 0.2f, 0.3f}, glm::quat(1, 0, 0, 0)}};
    boxes.boxes.push_back(box);
    EXPECT_EQ(Text(boxes),
              R"({"boxes":[{"productName":"Milk Box","instanceID":-1234.0,"productID":3,"quantity":2,"isBoxOpen":true,)"
              R"("position":{"x":1.5,"y":0.25,"z":-2.0},"rotation":{"x":0.5,"y":-0.5,"z":0.5,"w":0.5},)"
              R"("itemTransforms":[{"itemPosition":{"x":0.1,"y":0.2,"z":0.3},"itemRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}]}]})");

    ShelvingSystemData shelves;
    ShelfData unit;
    unit.shelvingSystemName = "Wall Shelf";
    unit.instanceID = 88.0f;
    unit.shelvingSystemID = 1;
    unit.shelvingSystemPosition = {4, 0, 5};
    // A half turn about y: the 1 is the third argument and must land in the file's y, with w at 0.
    unit.shelvingSystemRotation = glm::quat(0, 0, 1, 0);
    ShelfComponents level;
    level.isFull = false;
    level.shelfIndex = 2;
    // The value -1 is within the range of a shelf's product: Text would fail on a reported
    // problem. A lower value such as -5 costs the shelf level its place when read.
    level.shelfProductID = -1;
    level.shelfItems = {ShelfItemData{true, ItemTransform{{0, 1, 0}, glm::quat(1, 0, 0, 0)}}};
    unit.shelvingComponents = {level};
    shelves.shelvingSystems.push_back(unit);
    EXPECT_EQ(Text(shelves),
              R"({"shelvingSystems":[{"shelvingSystemName":"Wall Shelf","instanceID":88.0,"shelvingSystemID":1,)"
              R"("shelvingSystemPosition":{"x":4.0,"y":0.0,"z":5.0},"shelvingSystemRotation":{"x":0.0,"y":1.0,"z":0.0,"w":0.0},)"
              R"("shelvingComponents":[{"isFull":false,"shelfIndex":2,"shelfProductID":-1,"shelfItems":[{"isOccupied":true,)"
              R"("itemTransform":{"itemPosition":{"x":0.0,"y":1.0,"z":0.0},"itemRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}}]}]}]})");

    CrateData crates;
    // An empty name is still written as a field, because the writer leaves no field out.
    crates.crates.push_back(CrateComponents{"", 7.0f, 4, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0)});
    EXPECT_EQ(Text(crates), R"({"crates":[{"crateName":"","instanceID":7.0,"crateID":4,)"
                            R"("cratePosition":{"x":0.5,"y":0.0,"z":0.0},"crateRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}]})");
}

TEST_F(SaveFilesTest, FloatsReadBackToTheSameValue)
{
    const float values[] = {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, -2.5e-3f, 99999.99f, 16777217.0f, 0.0f, -0.0f,
                            1e-40f /* subnormal */, 999999999.0f};
    for (float v : values)
    {
        SingleBoxData box;
        box.instanceID = v;
        // Positions are limited to -100000 to 100000, so the larger samples go into instanceID
        // alone. In position they would be reported as a problem and Text would fail.
        if (std::fabs(v) < 1e5f) box.position = {v, -v, v};
        BoxData in{{box}};
        BoxData out;
        std::string error;
        ASSERT_TRUE(RecordJson::Read(Text(in), out, error)) << error;
        ASSERT_EQ(out.boxes.size(), 1u);
        // Compared by bytes because 0.0f == -0.0f holds, so an ordinary comparison would miss a
        // lost sign.
        EXPECT_EQ(std::memcmp(&out.boxes[0].instanceID, &v, sizeof v), 0) << v;
        EXPECT_EQ(out.boxes[0].position, box.position);
    }
    PlayerData p;
    p.playerMoney = 1234.56f;
    p.currentMinutes = 59.999f;
    p.musicVolume = 0.3f;
    PlayerData back;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(Text(p), back, error)) << error;
    EXPECT_EQ(back.playerMoney, 1234.56f);
    EXPECT_EQ(back.currentMinutes, 59.999f);
    EXPECT_EQ(back.musicVolume, 0.3f);
    // Writing the record that was read back gives the same text again, so repeated loading and
    // saving does not let values drift.
    EXPECT_EQ(Text(back), Text(p));
}

TEST_F(SaveFilesTest, MissingFieldsTakeTheDefaultsAndUnknownFieldsAreIgnoredWithACopyKept)
{
    const std::string player = R"({"playerMoney":42.5,"future":{"deep":[1,2,{"x":null}]},"boxAmount":3,"another":"x"})";
    const std::string boxes = R"({"boxes":[{"quantity":4,"position":{"y":2}}],"extra":true})";
    WriteSave(SaveFileType::PlayerData, player);
    WriteSave(SaveFileType::BoxData, boxes);
    PlayerData initial;
    initial.musicVolume = 0.5f;  // the initial record does not fill the gaps of an existing file
    DataManager& dm = StartDataManager(initial);
    EXPECT_EQ(dm.playerData.playerMoney, 42.5f);
    EXPECT_EQ(dm.playerData.boxAmount, 3);
    EXPECT_EQ(dm.playerData.musicVolume, 1.0f);
    EXPECT_TRUE(dm.playerData.isVibrating);
    EXPECT_EQ(dm.playerData.currentDay, 0);
    ASSERT_EQ(dm.boxData.boxes.size(), 1u);
    EXPECT_EQ(dm.boxData.boxes[0].quantity, 4);
    // Only y is in the file. The record inside the list element is filled in field by field too,
    // so x and z take 0 and the quantity beside them is kept.
    EXPECT_EQ(dm.boxData.boxes[0].position, glm::vec3(0, 2, 0));
    EXPECT_EQ(dm.boxData.boxes[0].rotation, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(dm.boxData.boxes[0].itemTransforms.empty());
    // Existing files are read, not rewritten; each is also kept aside byte for byte.
    EXPECT_EQ(SaveText(SaveFileType::BoxData), boxes);
    std::map<std::string, std::string> aside;
    // Cuts the name at ".damaged-" to get back the file it belongs to. Comparing the whole map
    // below also proves that the three files created at this start have no copy set aside.
    for (const std::string& e : SaveFolderEntries())
        if (e.find(".damaged-") != std::string::npos) aside[e.substr(0, e.find(".damaged-"))] = Storage::ReadText(data.path + "/Saves/" + e).value_or("");
    EXPECT_EQ(aside, (std::map<std::string, std::string>{{"BoxData.json", boxes}, {"PlayerData.json", player}}));
    // The unknown keys are named as "another, future" although the file has future first, while
    // the lacking keys follow the order of the record's fields. The expected text depends on both
    // orders.
    EXPECT_TRUE(log.Contains("Save file \"PlayerData.json\": has keys its record does not know (another, future); lacks "
                             "keys its record has (tutorialDone, savedTutorialStep, isStoreOpen"));
    EXPECT_TRUE(log.Contains("Save file \"BoxData.json\": has keys its record does not know (extra); lacks keys its "
                             "record has (boxes[0].productName"));
    EXPECT_TRUE(log.Contains("boxes[0].position.x"));
}

TEST_F(SaveFilesTest, AValueTheReaderCannotUseCostsOnlyItsFieldOrItsRecord)
{
    // Each file is a good record with one damaged value (the rest of the file
    // stays): the value takes its default or its range's nearest end, or, for a
    // field its record cannot stand without, the record is left out.
    const PlayerData good = [] {
        // These values differ from the defaults, so a field that silently fell back to its default
        // would show up in the checks below.
        PlayerData p;
        p.tutorialDone = true;
        p.savedTutorialStep = 7;
        p.playerMoney = 1234.5f;
        p.isStoreOpen = true;
        p.currentDay = 3;
        p.musicVolume = 0.25f;
        p.boxAmount = 4;
        return p;
    }();
    const std::string goodText = Text(good);
    // Swaps one value in the good text: for musicVolume and "5" it turns "musicVolume":0.25 into
    // "musicVolume":5. The field must exist in the record. The old value ends at the next comma or
    // brace, which is enough here because a player record holds only numbers and booleans.
    auto with = [&](const std::string& field, const std::string& value) {
        std::string t = goodText;
        const std::string key = "\"" + field + "\":";
        const size_t at = t.find(key) + key.size();
        const size_t end = t.find_first_of(",}", at);
        return t.replace(at, end - at, value);
    };
    struct Case
    {
        std::string field, value;
        std::function<bool(const PlayerData&)> expected;
        const char* line;
    };
    // A number outside its range goes to the nearest end, while a value of the wrong kind goes to
    // the default. So timeOfDay 9 becomes 1, but boxAmount 2.5 becomes 0. The range is applied
    // before the value is narrowed: 4294967296 would wrap to 0 in 32 bits, yet the day must come
    // out as 1000000, and 1e39 does not fit a float, yet gives 1e9.
    const Case cases[] = {
        {"musicVolume", "5", [](const PlayerData& p) { return p.musicVolume == 1.0f; }, "'musicVolume' is 5, outside 0 to 1; read as 1"},
        {"musicVolume", "\"loud\"", [](const PlayerData& p) { return p.musicVolume == 1.0f; }, "'musicVolume' is not a number"},
        {"boxAmount", "-5", [](const PlayerData& p) { return p.boxAmount == 0; }, "'boxAmount' is -5, outside 0 to 1e+06; read as 0"},
        {"savedTutorialStep", "-1", [](const PlayerData& p) { return p.savedTutorialStep == 0; }, "'savedTutorialStep' is -1"},
        {"timeOfDay", "9", [](const PlayerData& p) { return p.timeOfDay == 1; }, "'timeOfDay' is 9, outside 0 to 1; read as 1"},
        {"playerMoney", "3e38", [](const PlayerData& p) { return p.playerMoney == 1e9f; }, "'playerMoney' is 3e+38"},
        {"playerMoney", "1e39", [](const PlayerData& p) { return p.playerMoney == 1e9f; }, "'playerMoney' is 1e+39"},
        {"playerMoney", "-1e39", [](const PlayerData& p) { return p.playerMoney == -1e9f; }, "read as -1e+09"},
        {"playerMoney", "null", [](const PlayerData& p) { return p.playerMoney == 0.0f; }, "'playerMoney' is not a number"},
        {"tutorialDone", "1", [](const PlayerData& p) { return !p.tutorialDone; }, "'tutorialDone' is not true or false"},
        {"boxAmount", "2.5", [](const PlayerData& p) { return p.boxAmount == 0; }, "'boxAmount' is not a whole number"},
        {"currentDay", "4294967296", [](const PlayerData& p) { return p.currentDay == 1000000; }, "'currentDay' is 4.29497e+09"},
    };
    for (const Case& c : cases)
    {
        // A new scene drops the data manager of the last case, and a new folder keeps that case's
        // copy out of the count of files set aside.
        scene = std::make_unique<Scene>();
        TempFolder folder;
        Storage::SetDataFolder(folder.path);
        const std::string text = with(c.field, c.value);
        WriteSave(SaveFileType::PlayerData, text);
        log.Clear();
        PlayerData initial;
        // 300 is neither the saved 1234.5 nor the default 0, so falling back to the initial record
        // would be noticed. A null playerMoney has to give 0, not 300.
        initial.playerMoney = 300.0f;
        DataManager& dm = StartDataManager(initial);
        const PlayerData& p = dm.playerData;
        EXPECT_TRUE(c.expected(p)) << text;
        // Every other field is as it was saved: no new game.
        if (c.field != "tutorialDone")
        {
            EXPECT_TRUE(p.tutorialDone) << text;
        }
        if (c.field != "savedTutorialStep")
        {
            EXPECT_EQ(p.savedTutorialStep, 7) << text;
        }
        if (c.field != "playerMoney")
        {
            EXPECT_EQ(p.playerMoney, 1234.5f) << text;
        }
        if (c.field != "boxAmount")
        {
            EXPECT_EQ(p.boxAmount, 4) << text;
        }
        if (c.field != "musicVolume")
        {
            EXPECT_EQ(p.musicVolume, 0.25f) << text;
        }
        EXPECT_TRUE(p.isStoreOpen) << text;
        EXPECT_TRUE(log.Contains(c.line)) << text << " / expected: " << c.line;
        EXPECT_TRUE(log.Contains("Save file \"PlayerData.json\": 1 value could not be used; the original is kept as")) << text;
        std::vector<std::string> aside;
        for (const std::string& e : SaveFolderEntries())
            if (e.rfind("PlayerData.json.damaged-", 0) == 0) aside.push_back(e);
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(Storage::ReadText(folder.path + "/Saves/" + aside[0]).value_or(""), text);
        EXPECT_EQ(SaveText(SaveFileType::PlayerData), text) << "read, not rewritten";
    }

    // Records: an unusable id costs its record; other values only their field.
    struct RecordCase
    {
        SaveFileType file;
        const char* content;
        std::function<bool(const DataManager&)> expected;
        const char* line;
    };
    const char* carton = R"({"productName":"a","productID":1,"quantity":1,"itemTransforms":[{}]})";
    // The damaged element sits between two good cartons, so the tests see that reading goes on
    // after it and that the messages name it as boxes[1].
    auto boxes = [&](const std::string& damaged) {
        return std::string(R"({"boxes":[)") + carton + "," + damaged + "," + carton + "]}";
    };
    // These strings need names of their own: a RecordCase keeps only the pointer from c_str(),
    // which has to stay valid until the loop below is done.
    const std::string b1 = boxes(R"({"productID":-1})"), b2 = boxes(R"({"productID":"abc"})"),
                      b3 = boxes(R"({"productID":2,"quantity":-5})"), b4 = boxes(R"({"productID":3,"quantity":"abc"})"),
                      b5 = boxes(R"(7)");
    const RecordCase records[] = {
        {SaveFileType::BoxData, b1.c_str(), [](const DataManager& d) { return d.boxData.boxes.size() == 2; },
         "boxes[1] is left out: field 'boxes[1].productID' is -1, outside 0 to 1e+06"},
        {SaveFileType::BoxData, b2.c_str(), [](const DataManager& d) { return d.boxData.boxes.size() == 2; },
         "boxes[1] is left out: field 'boxes[1].productID' is not a whole number"},
        {SaveFileType::BoxData, b3.c_str(),
         [](const DataManager& d) { return d.boxData.boxes.size() == 3 && d.boxData.boxes[1].productID == 2; },
         "'boxes[1].quantity' is -5"},
        {SaveFileType::BoxData, b4.c_str(),
         [](const DataManager& d) { return d.boxData.boxes.size() == 3 && d.boxData.boxes[1].productID == 3; },
         "'boxes[1].quantity' is not a whole number"},
        {SaveFileType::BoxData, b5.c_str(), [](const DataManager& d) { return d.boxData.boxes.size() == 2; },
         "boxes[1] is left out: 'boxes[1]' is not an object"},
        {SaveFileType::ShelvingSystem,
         R"({"shelvingSystems":[{"shelvingSystemID":-2},{"shelvingSystemID":1,"shelvingComponents":[{"shelfIndex":0,"shelfProductID":-5},{"shelfIndex":1,"shelfProductID":2}]}]})",
         [](const DataManager& d) {
             // The unit with id -2 is left out and so is the level with product -5. The remaining
             // unit is now at index 0 in memory, but the message still calls it
             // shelvingSystems[1], its place in the file.
             const auto& u = d.shelvingSystemData.shelvingSystems;
             return u.size() == 1 && u[0].shelvingSystemID == 1 && u[0].shelvingComponents.size() == 1 &&
                    u[0].shelvingComponents[0].shelfProductID == 2;
         },
         "shelvingSystems[1].shelvingComponents[0] is left out: field 'shelvingSystems[1].shelvingComponents[0].shelfProductID' is -5"},
        {SaveFileType::SessionStats, R"({"satisfiedCustomers":-1,"totalIncome":50.0,"suppliesCost":10.0,"otherCost":5.0,"totalProfit":35.0})",
         [](const DataManager& d) {
             // The statistics are no list element, so a bad count cannot remove the record: it
             // falls to 0 and the four amounts stay as saved.
             const SessionStats& s = d.sessionStatsData;
             return s.satisfiedCustomers == 0 && s.totalIncome == 50.0f && s.suppliesCost == 10.0f && s.otherCost == 5.0f &&
                    s.totalProfit == 35.0f;
         },
         "'satisfiedCustomers' is -1"},
        {SaveFileType::CrateData, R"({"crates":[{"crateID":1},{"crateID":1.5},{"crateID":2,"cratePosition":{"x":"a"}}]})",
         [](const DataManager& d) {
             // The crate with id 1.5 is left out, while the one with an unusable x keeps its id
             // and gets x 0. It is crates[2] in the message and index 1 in memory.
             const auto& c = d.crateData.crates;
             return c.size() == 2 && c[0].crateID == 1 && c[1].crateID == 2 && c[1].cratePosition.x == 0.0f;
         },
         "'crates[2].cratePosition.x' is not a number"},
    };
    for (const RecordCase& c : records)
    {
        scene = std::make_unique<Scene>();
        TempFolder folder;
        Storage::SetDataFolder(folder.path);
        WriteSave(c.file, c.content);
        log.Clear();
        DataManager& dm = StartDataManager();
        EXPECT_TRUE(c.expected(dm)) << c.content;
        EXPECT_TRUE(log.Contains(c.line)) << c.content << " / expected: " << c.line;
        const std::string name = DataManager::FileName(c.file);
        std::vector<std::string> aside;
        for (const std::string& e : SaveFolderEntries())
            if (e.rfind(name + ".damaged-", 0) == 0) aside.push_back(e);
        ASSERT_EQ(aside.size(), 1u) << c.content;
        EXPECT_EQ(Storage::ReadText(folder.path + "/Saves/" + aside[0]).value_or(""), c.content);
    }
    // The data folder is a global setting that still names the folder of the last case, whose
    // TempFolder has gone out of scope. It is pointed back at the fixture's own folder.
    Storage::SetDataFolder(data.path);
}

TEST_F(SaveFilesTest, AnExistingEmptyFileIsParsedNotRecreated)
{
    // An empty file is a case of its own: it exists, so the initial 300 is not used, and it is not
    // treated as damage either. The record takes its defaults and the file stays empty.
    WriteSave(SaveFileType::PlayerData, "");
    PlayerData initial;
    initial.playerMoney = 300.0f;
    initial.boxAmount = 5;
    DataManager& dm = StartDataManager(initial);
    EXPECT_EQ(dm.playerData.playerMoney, 0.0f) << "an empty file is a record with the defaults";
    EXPECT_EQ(dm.playerData.boxAmount, 0);
    EXPECT_TRUE(dm.playerData.isVibrating);
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), "");
    EXPECT_EQ(SaveFolderEntries().size(), 5u) << "nothing was moved aside";
}

TEST_F(SaveFilesTest, AFileThatIsNoRecordAtAllIsMovedAsideAndTheInitialRecordTakesItsPlace)
{
    struct Case
    {
        SaveFileType file;
        const char* content;
        const char* reason;  // part of the error line
    };
    // What these have in common is that no object can be taken from the text, so there are no
    // single fields to save. An array, a string or null is valid JSON but still no record.
    const Case cases[] = {
        {SaveFileType::PlayerData, R"({"playerMoney":12.5,)", "not valid JSON"},
        {SaveFileType::PlayerData, R"([1,2,3])", "not an object"},
        // The JSON reader refuses a number too large for a double as a whole.
        {SaveFileType::PlayerData, R"({"playerMoney":1e999})", "is damaged"},
        {SaveFileType::SessionStats, R"("text")", "not an object"},
        {SaveFileType::BoxData, R"({"boxes":[{"quantity":1}])", "not valid JSON"},
        {SaveFileType::ShelvingSystem, "\x01\xff", "not valid JSON"},
        {SaveFileType::CrateData, R"(null)", "not an object"},
    };
    for (const Case& c : cases)
    {
        scene = std::make_unique<Scene>();
        TempFolder folder;
        Storage::SetDataFolder(folder.path);
        WriteSave(c.file, c.content);
        log.Clear();

        PlayerData initial;
        initial.playerMoney = 300.0f;
        DataManager& dm = StartDataManager(initial);

        const std::string name = DataManager::FileName(c.file);
        int errors = 0;
        for (auto& l : log.lines())
            if (l.level == LogLevel::Error)
            {
                ++errors;
                EXPECT_NE(l.text.find(name), std::string::npos) << l.text;
                EXPECT_NE(l.text.find(c.reason), std::string::npos) << l.text << " / expected: " << c.reason;
            }
        // The other four files are missing at this start and are created without complaint, so the
        // one error line belongs to the damaged file.
        EXPECT_EQ(errors, 1) << c.content;

        // The damaged copy is kept with its content, under a damaged-and-when name.
        std::vector<std::string> aside;
        for (const std::string& e : SaveFolderEntries())
            if (e.rfind(name + ".damaged-", 0) == 0) aside.push_back(e);
        ASSERT_EQ(aside.size(), 1u) << c.content;
        EXPECT_EQ(Storage::ReadText(folder.path + "/Saves/" + aside[0]).value_or(""), c.content);
        // Five save files plus the one copy set aside.
        EXPECT_EQ(SaveFolderEntries().size(), 6u);

        // The initial record is in memory and in the file.
        if (c.file == SaveFileType::PlayerData)
        {
            EXPECT_EQ(dm.playerData.playerMoney, 300.0f);
            // The file must hold the initial record as well. If only memory had it, the next start
            // would find no player file.
            EXPECT_EQ(SaveText(c.file), Text(initial));
        }
        else if (c.file == SaveFileType::SessionStats)
            EXPECT_EQ(SaveText(c.file), newStats);
        else if (c.file == SaveFileType::BoxData)
        {
            EXPECT_TRUE(dm.boxData.boxes.empty());
            EXPECT_EQ(SaveText(c.file), R"({"boxes":[]})");
        }
        else if (c.file == SaveFileType::ShelvingSystem)
            EXPECT_EQ(SaveText(c.file), R"({"shelvingSystems":[]})");
        else
            EXPECT_EQ(SaveText(c.file), R"({"crates":[]})");
    }
    Storage::SetDataFolder(data.path);
}

TEST_F(SaveFilesTest, ASecondDamagedFileNeverOverwritesTheFirstDamagedCopy)
{
    // Both rounds use the same folder and follow each other at once, so a copy's name has to
    // differ even when the two are made at nearly the same moment.
    for (const char* content : {"{first", "{second"})
    {
        scene = std::make_unique<Scene>();
        WriteSave(SaveFileType::PlayerData, content);
        StartDataManager();
    }
    std::vector<std::string> contents;
    for (const std::string& e : SaveFolderEntries())
        if (e.find(".damaged-") != std::string::npos)
            contents.push_back(Storage::ReadText(data.path + "/Saves/" + e).value_or(""));
    // Sorted by content, because the order in which the folder lists the two copies does not
    // matter here.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"{first", "{second"}));
}

TEST_F(SaveFilesTest, SavingRewritesTheWholeFileAtomically)
{
    DataManager& dm = StartDataManager();
    // The file is first made longer and then shorter. If the second save only wrote over the
    // beginning, the rest of the crate would still be there after the closing brace.
    dm.crateData.crates.push_back(CrateComponents{"", 1.0f, 2, {0, 0, 0}, glm::quat(1, 0, 0, 0)});
    DataManager::SaveData(SaveFileType::CrateData, dm.crateData);
    dm.crateData.crates.clear();
    DataManager::SaveData(SaveFileType::CrateData, dm.crateData);
    EXPECT_EQ(SaveText(SaveFileType::CrateData), R"({"crates":[]})");
    EXPECT_EQ(SaveFolderEntries().size(), 5u) << "no temporary file is left behind";

    // A non-finite float cannot be written as a JSON number: 0 is written and an error logged.
    dm.playerData.playerMoney = std::numeric_limits<float>::infinity();
    log.Clear();
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    EXPECT_TRUE(log.Contains("PlayerData.json: field 'playerMoney' is not a finite number"));
    PlayerData back;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), back, error)) << error;
    EXPECT_EQ(back.playerMoney, 0.0f);
}

TEST_F(SaveFilesTest, WhatTheGameWritesItCanAlwaysReadBack)
{
    // A carton that fell far out of the world and a step number past its range:
    // each is written as the nearest end of its range, with an error line, and
    // the file stays readable with every other record in it.
    DataManager& dm = StartDataManager();
    SingleBoxData kept, fallen;
    kept.productName = "MilkBox";
    kept.quantity = 3;
    kept.position = {1.5f, 0.2f, -2.0f};
    fallen.productName = "JuiceBox";
    fallen.position = {2.0f, -150000.0f, 0.0f};
    dm.boxData.boxes = {kept, fallen};
    // The highest step is 1000, so the file must hold 1000. Unclamped, the value would be read
    // back with a complaint and a copy set aside.
    dm.playerData.savedTutorialStep = 5000;
    log.Clear();
    DataManager::SaveData(SaveFileType::BoxData, dm.boxData);
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    EXPECT_TRUE(log.Contains("BoxData.json: field 'boxes[1].position.y' is -150000, outside -100000 to 100000; written as -100000"));
    EXPECT_TRUE(log.Contains("field 'savedTutorialStep' is 5000, outside 0 to 1000; written as 1000"));

    BoxData boxes;
    PlayerData player;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::BoxData), boxes, error)) << error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), player, error)) << error;
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // The carton next to the fallen one must come back exactly, since clamping touches only the
    // value that is out of range.
    EXPECT_EQ(boxes.boxes[0].position, kept.position);
    EXPECT_EQ(boxes.boxes[0].quantity, 3);
    EXPECT_EQ(boxes.boxes[1].position.y, -100000.0f);
    EXPECT_EQ(player.savedTutorialStep, 1000);
}

TEST_F(SaveFilesTest, ListsLongerThanAnyRecordMayHaveAreNotEvenKeptByTheParser)
{
    const std::string t = R"({"boxes":[{"itemTransforms":[{},{},{},{},{}]},{"productID":1},{},{},{"productID":4}]})";
    BoxData boxes;
    JsonRecordReport report;
    std::string error;
    // The bound of 3 applies to each list by itself. Five cartons lose two and the five products
    // of the first carton lose two, which gives the 4 unread elements. The carton with id 4 is
    // among those cut off.
    ASSERT_TRUE(RecordJson::Load(t, boxes, report, error, BoxData{}, 3)) << error;
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].itemTransforms.size(), 3u);
    EXPECT_EQ(boxes.boxes[1].productID, 1);
    EXPECT_EQ(report.unreadElements, 4u) << "two products and two cartons";
    // Cut elements count against a clean reading even though the load itself succeeds, so a caller
    // has to look at the report and not just at the return value.
    EXPECT_FALSE(report.Clean());
    // Without a bound every element is read.
    JsonRecordReport whole;
    // The same record is loaded into again while it still holds three cartons. The result must be
    // five, not eight: loading replaces a list and does not append to it.
    ASSERT_TRUE(RecordJson::Load(t, boxes, whole, error));
    EXPECT_EQ(boxes.boxes.size(), 5u);
    EXPECT_EQ(whole.unreadElements, 0u);
}
