/*
 * Checks the file layer and the integer settings kept on top of it, using a real temporary folder
 * per test. The fixture points the static data folder at that folder and reloads the settings, so
 * nothing carries over between tests. The tests go from choosing and creating folders, through
 * replacing a file and moving a damaged one aside, to settings that load from whichever data
 * folder is current. Expected results are read back from disk or from captured log lines, and
 * damaged input must survive under another name.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"

namespace
{
// Sets or clears an environment variable for the length of a scope.
class EnvScope
{
public:
    // A null value unsets the variable. The old value is copied into a string because the pointer
    // from getenv may not survive the setenv that follows, while the name is kept as a bare
    // pointer and must outlive the scope.
    EnvScope(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Scopes on one variable may nest: they are destroyed in reverse order, so the inner one
    // restores what the outer one had set.
    ~EnvScope()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// Writes without going through Storage, so a test can plant broken content. The stream is a
// temporary, closed at the end of the statement, so the file is complete on return.
void WriteRaw(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class StorageTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so temp.path already exists. The reload follows the
    // folder change, so that settings start from the new, empty folder.
    StorageTest()
    {
        Log::SetConsole(false);
        Storage::SetDataFolder(temp.path);
        StoredSettings::Reload();
    }
    // This body runs before the members are destroyed, so Storage has let go of the folder by the
    // time TempFolder deletes it.
    ~StorageTest() override
    {
        Storage::SetDataFolder("");
        StoredSettings::Reload();
    }
    TempFolder temp;
    LogCapture log;
};
}

TEST(StorageFolder, DefaultFollowsXdgThenHomeAndTheOverrideWins)
{
    Storage::SetDataFolder("");
    {
        // The trailing slash must not show up doubled in the result.
        EnvScope xdg("XDG_DATA_HOME", "/x/data/");
        EnvScope home("HOME", "/home/p");
        EXPECT_EQ(Storage::DataFolder(), "/x/data/pantry-run");
    }
    {
        EnvScope xdg("XDG_DATA_HOME", nullptr);
        EnvScope home("HOME", "/home/p");
        EXPECT_EQ(Storage::DataFolder(), "/home/p/.local/share/pantry-run");
        // An empty variable counts the same as an unset one, so the home folder is still used.
        EnvScope emptyXdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Storage::DataFolder(), "/home/p/.local/share/pantry-run");
        Storage::SetDataFolder("/elsewhere/d/");
        EXPECT_EQ(Storage::DataFolder(), "/elsewhere/d");
        // An empty override means no override: the environment decides again.
        Storage::SetDataFolder("");
        EXPECT_EQ(Storage::DataFolder(), "/home/p/.local/share/pantry-run");
    }
}

TEST_F(StorageTest, FoldersAreCreatedWithTheirParentsAndTestedApartFromFiles)
{
    const std::string nested = temp.path + "/a/b/c";
    EXPECT_FALSE(Storage::FolderExists(nested));
    ASSERT_TRUE(Storage::CreateFolder(nested));
    EXPECT_TRUE(Storage::FolderExists(nested));
    EXPECT_TRUE(Storage::CreateFolder(nested)) << "an existing folder is fine";
    EXPECT_FALSE(Storage::FileExists(nested));

    WriteRaw(temp.path + "/f", "x");
    EXPECT_TRUE(Storage::FileExists(temp.path + "/f"));
    EXPECT_FALSE(Storage::FolderExists(temp.path + "/f"));
    EXPECT_FALSE(Storage::CreateFolder(temp.path + "/f/g")) << "a file stands in the way";
}

TEST_F(StorageTest, WriteReplacesTheWholeContentAndLeavesNoTemporaryFiles)
{
    const std::string file = temp.path + "/Data.json";
    EXPECT_FALSE(Storage::ReadText(file).has_value());
    // The order matters: a short text after a long one shows that no old tail remains. The empty
    // text must come back as a value, unlike the missing file above, and the last case holds a
    // two-byte UTF-8 character.
    const std::string cases[] = {"a much longer first content with\nnew lines\n", "short", "", "{\"k\":\"\xC3\xA9\"}"};
    for (const std::string& text : cases)
    {
        ASSERT_TRUE(Storage::WriteText(file, text));
        auto back = Storage::ReadText(file);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
        EXPECT_EQ(TempFolder::Entries(temp.path), std::vector<std::string>{"Data.json"});
    }
}

TEST_F(StorageTest, AFailedWriteReportsAndKeepsWhatWasThere)
{
    // Into a folder that does not exist.
    StorageResult r = Storage::WriteText(temp.path + "/missing/Data.json", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Data.json"), std::string::npos) << r.error;

    // Over a folder that holds a file: the rename fails, the folder and its file survive.
    const std::string blocker = temp.path + "/Blocked.json";
    ASSERT_TRUE(Storage::CreateFolder(blocker));
    WriteRaw(blocker + "/inner", "kept");
    EXPECT_FALSE(Storage::WriteText(blocker, "new").ok);
    EXPECT_EQ(Storage::ReadText(blocker + "/inner").value_or(""), "kept");
    // The failed write must not leave its temporary file beside the target either.
    EXPECT_EQ(TempFolder::Entries(temp.path), std::vector<std::string>{"Blocked.json"});
}

TEST_F(StorageTest, DamagedNamesSayWhenAndNeverRepeat)
{
    const std::string file = temp.path + "/PlayerData.json";
    // 1798000000 s after 1970-01-01 is 2026-12-23 04:26:40 UTC.
    const std::string first = file + ".damaged-20261223-042640";
    EXPECT_EQ(Storage::DamagedName(file, 1798000000), first);
    EXPECT_EQ(Storage::DamagedName(file, 0), file + ".damaged-19700101-000000");
    WriteRaw(first, "1");
    // The same call gives another answer only because the first name now exists on disk.
    // DamagedName reserves nothing, so the test has to create each file itself before the next
    // number, starting at 2, appears.
    EXPECT_EQ(Storage::DamagedName(file, 1798000000), first + "-2");
    WriteRaw(first + "-2", "2");
    EXPECT_EQ(Storage::DamagedName(file, 1798000000), first + "-3");
}

TEST_F(StorageTest, MoveAsideKeepsTheContentUnderADamagedName)
{
    const std::string file = temp.path + "/PlayerData.json";
    // The number at the end is optional because both moves may fall within one second, and the
    // second one then needs it.
    const std::regex pattern(R"(PlayerData\.json\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> asideNames;
    for (const std::string content : {"{broken", "{also broken"})
    {
        WriteRaw(file, content);
        std::string error;
        auto aside = Storage::MoveAside(file, &error);
        ASSERT_TRUE(aside.has_value()) << error;
        EXPECT_FALSE(Storage::FileExists(file));
        EXPECT_EQ(Storage::ReadText(*aside).value_or(""), content);
        std::string name = std::filesystem::path(*aside).filename().string();
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        asideNames.push_back(name);
    }
    EXPECT_NE(asideNames[0], asideNames[1]) << "the first damaged copy must not be overwritten";
    EXPECT_EQ(TempFolder::Entries(temp.path).size(), 2u);

    // The file has already been moved away, so this covers a missing source: no name comes back
    // and the error text is filled.
    std::string error;
    EXPECT_FALSE(Storage::MoveAside(file, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(StorageTest, StoredSettingsKeepIntegersInTheirOwnFile)
{
    EXPECT_EQ(StoredSettings::FilePath(), temp.path + "/StoredSettings.json");
    EXPECT_FALSE(StoredSettings::HasKey("HasStarted"));
    EXPECT_EQ(StoredSettings::GetInt("HasStarted", 7), 7);
    EXPECT_FALSE(Storage::FileExists(StoredSettings::FilePath())) << "reading writes nothing";

    // The keys are set in reverse alphabetical order, so the sorted text checked below cannot come
    // from insertion order.
    ASSERT_TRUE(StoredSettings::SetInt("ItemInfo", 1));
    ASSERT_TRUE(StoredSettings::SetInt("HasStarted", -3));
    EXPECT_TRUE(StoredSettings::HasKey("HasStarted"));
    EXPECT_EQ(StoredSettings::GetInt("HasStarted", 7), -3);
    // Written on each set, keys in sorted order.
    EXPECT_EQ(Storage::ReadText(StoredSettings::FilePath()).value_or(""), R"({"HasStarted":-3,"ItemInfo":1})");

    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("ItemInfo"), 1);
    EXPECT_EQ(StoredSettings::GetInt("HasStarted"), -3);
}

TEST_F(StorageTest, StoredSettingsFollowTheDataFolder)
{
    ASSERT_TRUE(StoredSettings::SetInt("FurnitureInfo", 1));
    TempFolder other;
    // There is no Reload here: the settings must notice the changed folder themselves. Going back
    // later must give 1 from the first file, not the 2 written in the second.
    Storage::SetDataFolder(other.path + "/fresh");
    EXPECT_FALSE(StoredSettings::HasKey("FurnitureInfo"));
    ASSERT_TRUE(StoredSettings::SetInt("FurnitureInfo", 2)) << "the folder is made when missing";
    EXPECT_EQ(Storage::ReadText(other.path + "/fresh/StoredSettings.json").value_or(""), R"({"FurnitureInfo":2})");
    Storage::SetDataFolder(temp.path);
    EXPECT_EQ(StoredSettings::GetInt("FurnitureInfo"), 1);
}

TEST_F(StorageTest, DamagedStoredSettingsAreMovedAsideAndStartEmpty)
{
    // In order: text cut off, a list instead of an object, a fraction, a number in quotes, and an
    // integer beyond the 32-bit maximum of 2147483647.
    const char* damaged[] = {"{\"HasStarted\":", "[1,2]", R"({"HasStarted":1.5})", R"({"HasStarted":"1"})",
                             R"({"HasStarted":99999999999})"};
    for (const char* text : damaged)
    {
        TempFolder folder;
        Storage::SetDataFolder(folder.path);
        WriteRaw(StoredSettings::FilePath(), text);
        log.Clear();
        // This first question after the folder change is what loads the file, so the single error
        // line is expected only after it.
        EXPECT_FALSE(StoredSettings::HasKey("HasStarted")) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("StoredSettings.json")) << text;
        auto entries = TempFolder::Entries(folder.path);
        // One entry means the file was renamed, not copied: the original name is gone and no empty
        // replacement was written.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].rfind("StoredSettings.json.damaged-", 0), 0u) << entries[0];
        EXPECT_EQ(Storage::ReadText(folder.path + "/" + entries[0]).value_or(""), text);
    }
    // The last loop folder has been deleted by now, so the data folder must not go on naming it.
    Storage::SetDataFolder(temp.path);
}

TEST_F(StorageTest, AnEmptyStoredSettingsFileIsNoSettings)
{
    // Unlike the cut-off text in the test before, a file of zero bytes is accepted quietly: no log
    // line, and it stays in place.
    WriteRaw(StoredSettings::FilePath(), "");
    EXPECT_FALSE(StoredSettings::HasKey("HasStarted"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(Storage::FileExists(StoredSettings::FilePath()));
}
