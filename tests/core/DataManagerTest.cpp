/*
 * Tests how DataManager writes, retries and restores the save files, on a real temporary folder
 * with failures brought in through StorageFaults. A saved record is turned into text and skipped
 * if the file already holds it. Otherwise it is written as a set: one file is simply replaced,
 * while several go under new names first and are switched after a commit record naming them is in
 * place. The tests read counters, the log and the files themselves. A restart is played by putting
 * a new scene in place of the old one and calling Start() again on the same folder.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "platform/scene/Component.h"
#include "platform/storage/SaveSet.h"
#include "platform/storage/StorageFaults.h"

namespace
{
// Keeps the alerts in the order they were raised. It hears just those raised during its own life,
// so a test creates it before starting the manager.
struct AlertRecorder
{
    std::vector<std::string> alerts;
    void OnAlert(std::string t) { alerts.push_back(t); }
    AlertRecorder() { FPS_Constaints::newAlert.Subscribe(this, &AlertRecorder::OnAlert); }
    ~AlertRecorder() { FPS_Constaints::newAlert.UnsubscribeAll(this); }
};

/// A saver that changes and saves two files at every application pause, twice each.
class PauseSaver : public Component
{
public:
    void OnPause(bool paused) override
    {
        // The call that ends a pause comes with false and saves nothing.
        if (!paused) return;
        DataManager& dm = *DataManager::instance;
        // Two rounds, so the second save of each file overtakes the first: boxAmount goes to 1 and
        // then to 2, and the 2 has to be what reaches the disk.
        for (int i = 0; i < 2; ++i)
        {
            dm.playerData.boxAmount += 1;
            DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
            dm.sessionStatsData.satisfiedCustomers += 1;
            DataManager::SaveData(SaveFileType::SessionStats, dm.sessionStatsData);
        }
    }
};

class DataManagerTest : public CoreFixture
{
protected:
    // A hook may hold references to a test's local variables, which are gone by now. It is removed
    // before the base fixture tears down the scene and folder.
    ~DataManagerTest() override { StorageFaults::SetHook(nullptr); }

    DataManager& Start()
    {
        // The object is active, so adding the component also starts it: the save folder has been
        // tidied and the records are loaded when this returns.
        SceneObject& o = scene->CreateObject("DataManager");
        return o.AddComponent<DataManager>();
    }
    /// Counts the commit records renamed into place (one per set written).
    void CountSets(int& commits)
    {
        StorageFaults::SetHook([&commits](StorageOp op, const std::string& path) {
            // Compares the last 12 characters, the length of ".save-commit", so the record's
            // temporary file, which ends in ".tmp", is not counted. The length check comes first
            // because a shorter path would make the subtraction wrap around.
            if (op == StorageOp::Rename && path.size() >= 12 && path.compare(path.size() - 12, 12, ".save-commit") == 0)
                ++commits;
            return StorageFault::None;
        });
    }
    std::string Saves(const std::string& name) const { return DataSystem::SAVE_PATH() + name; }
};
}

TEST_F(DataManagerTest, APauseWritesEachChangedFileOnceAndAllOfThemAsOneSet)
{
    DataManager& dm = Start();
    scene->CreateObject("Saver").AddComponent<PauseSaver>();
    int commits = 0;
    CountSets(commits);
    // Both counts are taken after the start, so that whatever it wrote is not put down to the
    // pause.
    const int playerWrites = dm.WriteCount(SaveFileType::PlayerData);
    const int sets = dm.SetCount();
    scene->Pause(true);
    EXPECT_EQ(commits, 1) << "one set for the whole pause";
    EXPECT_EQ(dm.SetCount(), sets + 1);
    EXPECT_EQ(dm.WriteCount(SaveFileType::PlayerData), playerWrites + 1);
    EXPECT_EQ(dm.WriteCount(SaveFileType::SessionStats), 1);
    EXPECT_EQ(dm.WriteCount(SaveFileType::BoxData), 0) << "a file nobody saved is not rewritten";
    PlayerData p;
    SessionStats s;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), p, error)) << error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::SessionStats), s, error)) << error;
    EXPECT_EQ(p.boxAmount, 2) << "the bytes of the last save";
    EXPECT_EQ(s.satisfiedCustomers, 2);
    EXPECT_GT(dm.BytesWritten(), 0u);

    // Outside a pause a save is written at once, inside the call; one file
    // alone is replaced without a commit record.
    dm.playerData.boxAmount = 9;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    // A single file counts as a set too, so the set count rises while the number of commit records
    // stays at 1.
    EXPECT_EQ(dm.SetCount(), sets + 2);
    EXPECT_EQ(commits, 1);
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), p, error)) << error;
    EXPECT_EQ(p.boxAmount, 9);
    EXPECT_EQ(SaveFolderEntries().size(), 5u) << "only the five files between saves";
}

TEST_F(DataManagerTest, AFailingSaveSaysSoOnceKeepsTheOldFilesAndIsTriedAgainAtLaterSaves)
{
    AlertRecorder alerts;
    DataManager& dm = Start();
    const std::string before = SaveText(SaveFileType::PlayerData);
    bool full = true;
    // The hook reads `full` by reference, so the test can give the disk room again later by
    // changing the variable and leaving the hook in place.
    StorageFaults::SetHook([&full](StorageOp op, const std::string&) {
        return full && op == StorageOp::Write ? StorageFault::Fail : StorageFault::None;
    });
    dm.playerData.playerMoney = 77.0f;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    dm.sessionStatsData.totalIncome = 12.0f;
    DataManager::SaveData(SaveFileType::SessionStats, dm.sessionStatsData);
    // Both saves fail, which makes two failed sets, but the player is told at the first one alone.
    EXPECT_EQ(alerts.alerts, std::vector<std::string>{"Progress cannot be saved: the disk is full"}) << "once per run of failures";
    EXPECT_TRUE(dm.IsSaveFailing());
    EXPECT_EQ(dm.FailedSets(), 2);
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), before) << "the old file stays whole";
    EXPECT_EQ(SaveFolderEntries().size(), 5u) << "nothing half-written is left";
    EXPECT_TRUE(log.Contains("Save files not written: cannot write"));

    // The disk has room again: the next save (of another file) writes every file still owed.
    full = false;
    // The crate record is given an entry so that its own save has something new to write.
    dm.crateData.crates.push_back(CrateComponents{});
    DataManager::SaveData(SaveFileType::CrateData, dm.crateData);
    EXPECT_FALSE(dm.IsSaveFailing());
    PlayerData p;
    SessionStats s;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::PlayerData), p, error)) << error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::SessionStats), s, error)) << error;
    EXPECT_EQ(p.playerMoney, 77.0f);
    EXPECT_EQ(s.totalIncome, 12.0f);
    EXPECT_TRUE(log.Has("Save files written again"));

    // A new failure is a new run: the banner comes again.
    StorageFaults::SetHook([](StorageOp op, const std::string&) {
        // This time the writes succeed and the renames fail: the new text reaches the disk but
        // cannot take the old file's place, and that counts as a failed save as well.
        return op == StorageOp::Rename ? StorageFault::Fail : StorageFault::None;
    });
    dm.playerData.playerMoney = 78.0f;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    // Just the beginning is compared, as the rest depends on the reason for the failure.
    EXPECT_EQ(alerts.alerts[1].rfind("Progress cannot be saved: ", 0), 0u);
    // The message for a read-only folder is asked for directly, from a result made by hand, so no
    // such folder is needed.
    StorageResult readOnly = StorageResult::Fail("x", EROFS);
    EXPECT_EQ(DataManager::FailureAlert(readOnly), "Progress cannot be saved: the save folder is read-only");
}

TEST_F(DataManagerTest, AFileIsWrittenOnlyWhenItsRecordChangedAndAfterAFailureWhateverItHolds)
{
    DataManager& dm = Start();
    int sets = dm.SetCount();
    const std::string player = SaveText(SaveFileType::PlayerData);

    // Right after the start the file holds the record's text: nothing to write.
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    EXPECT_EQ(dm.SetCount(), sets);
    EXPECT_EQ(dm.UnchangedCount(), 1);
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), player);

    // A change is written; the same values again are not.
    dm.playerData.playerMoney = 31.0f;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    // `sets` moves along with the expected count, so the check after the repeated save can use it
    // as it stands.
    EXPECT_EQ(dm.SetCount(), ++sets);
    const std::string changed = SaveText(SaveFileType::PlayerData);
    EXPECT_NE(changed, player);
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    EXPECT_EQ(dm.SetCount(), sets);
    EXPECT_EQ(dm.UnchangedCount(), 2);

    // A set that fails after its commit record (a switch fails) is made
    // current later; going back to the values the file held before must
    // still be written, or the file would end up with the failed set's text.
    dm.sessionStatsData.totalIncome = 5.0f;
    int renames = 0;
    StorageFaults::SetHook([&renames](StorageOp op, const std::string& path) {
        // Renames of the commit record are not counted and only the second of the others fails.
        // The set therefore stops with its record in place and one of its two files switched.
        if (op == StorageOp::Rename && path.find(".save-commit") == std::string::npos && ++renames == 2)
            return StorageFault::Fail;
        return StorageFault::None;
    });
    // The batch joins the two saves into one set. Without it each would be written inside its own
    // call, as a single file with no commit record.
    dm.BeginBatch();
    dm.playerData.playerMoney = 32.0f;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    DataManager::SaveData(SaveFileType::SessionStats, dm.sessionStatsData);
    dm.EndBatch();
    StorageFaults::SetHook(nullptr);
    ASSERT_EQ(dm.FailedSets(), 1);
    dm.playerData.playerMoney = 31.0f;
    dm.sessionStatsData.totalIncome = 0.0f;
    DataManager::SaveData(SaveFileType::PlayerData, dm.playerData);
    DataManager::SaveData(SaveFileType::SessionStats, dm.sessionStatsData);
    EXPECT_FALSE(dm.IsSaveFailing());
    // The player file held 31 before the failed set tried 32. A save of 31 that was compared with
    // the last good text alone would look unchanged, and the 32 could stay on disk or come back
    // when the set was finished.
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), changed);
    SessionStats stats;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(SaveText(SaveFileType::SessionStats), stats, error)) << error;
    EXPECT_EQ(stats.totalIncome, 0.0f);
    EXPECT_EQ(SaveFolderEntries().size(), 5u);
}

TEST_F(DataManagerTest, AStartFinishesACommittedSaveOrRemovesTheLeftoversOfAnUnfinishedOne)
{
    // A save killed after its commit record: the start makes the new files current.
    Start();
    // Replacing the scene removes the first manager, as the end of the program would, and leaves
    // its five files on disk.
    scene = std::make_unique<Scene>();
    WriteRaw(Saves(SaveSet::NewName("PlayerData.json")), R"({"playerMoney":55.0})");
    WriteRaw(Saves(SaveSet::NewName("BoxData.json")), R"({"boxes":[]})");
    // The record lists the set's files between its first line and "end". Both new files are named,
    // which gives the 2 files made current in the log line below.
    WriteRaw(Saves(".save-commit"), "pantry-run save set\nPlayerData.json\nBoxData.json\nend\n");
    log.Clear();
    DataManager& dm = Start();
    EXPECT_EQ(dm.playerData.playerMoney, 55.0f);
    EXPECT_EQ(log.Count("Save folder: finished an interrupted save (2 files made current) and removed 0 leftover files"), 1);
    EXPECT_EQ(SaveFolderEntries().size(), 6u) << "the five files and the copy of the new player file (it lacks keys)";

    // A save killed before its commit record, and temporary files of single writes: all removed.
    scene = std::make_unique<Scene>();
    // Kept to show that the tidying leaves the current player file as it is, to the last byte.
    const std::string player = SaveText(SaveFileType::PlayerData);
    WriteRaw(Saves(SaveSet::NewName("PlayerData.json")), R"({"playerMoney":1.0})");
    // Still under its temporary name, so it does not count as a commit record, and the new player
    // file beside it must not be taken.
    WriteRaw(Saves(".save-commit.tmp"), "pantry-run save set\n");
    WriteRaw(Saves(".BoxData.json.tmp-Ab3dE9"), "{");
    // This one lies in the data folder itself, above Saves, so the tidying has to cover both
    // folders.
    WriteRaw(Storage::DataFolder() + "/.StoredSettings.json.tmp-Zz9yX1", "{");
    log.Clear();
    // Needs its own reference, as `dm` led into the scene that was replaced above.
    DataManager& again = Start();
    EXPECT_EQ(again.playerData.playerMoney, 55.0f) << "the uncommitted save is not taken";
    EXPECT_EQ(SaveText(SaveFileType::PlayerData), player);
    // The four are the new player file, the unfinished record and the two temporary files of
    // single writes.
    EXPECT_EQ(log.Count("Save folder: removed 4 leftover files of an interrupted save"), 1);
    for (const std::string& e : SaveFolderEntries()) EXPECT_FALSE(SaveSet::IsLeftover(e)) << e;

    // Nothing to do: no line.
    scene = std::make_unique<Scene>();
    log.Clear();
    Start();
    EXPECT_FALSE(log.Contains("Save folder:"));
}

TEST_F(DataManagerTest, AFileWithMoreRecordsThanAShopCanHoldRestoresUpToTheLimitAndIsKeptAside)
{
    std::string text = R"({"boxes":[)";
    // Makes 30 cartons of 4 products each, over both limits set below (20 and 3), so the cutting
    // is tested for the list and for the lists inside it.
    for (int i = 0; i < 30; ++i) text += std::string(i ? "," : "") + R"({"productID":0,"itemTransforms":[{},{},{},{}]})";
    text += "]}";
    WriteSave(SaveFileType::BoxData, text);
    SceneObject& o = scene->CreateObject("DataManager");
    // Inactive at first, because the limits have to be in place before activation loads the saves.
    // With loadLimits off, the small numbers set here are used and the authored ones are not read.
    o.SetActive(false);
    DataManager& dm = o.AddComponent<DataManager>();
    dm.loadLimits = false;
    dm.limits.maxCartons = 20;
    dm.limits.maxProductsPerCarton = 3;
    o.SetActive(true);
    ASSERT_EQ(dm.boxData.boxes.size(), 20u);
    for (const SingleBoxData& b : dm.boxData.boxes) EXPECT_EQ(b.itemTransforms.size(), 3u);
    EXPECT_TRUE(log.Contains("holds 30 cartons, more than a shop can hold (20); the first 20 are restored"));
    EXPECT_TRUE(log.Contains("carton 0 holds 4 products, more than a shop can hold (3)"));
    int aside = 0;
    for (const std::string& e : SaveFolderEntries())
        if (e.rfind("BoxData.json.damaged-", 0) == 0)
        {
            ++aside;
            // The copy holds the file's text as it was before the cut, so the ten cartons that
            // were not restored can still be found there.
            EXPECT_EQ(Storage::ReadText(Saves(e)).value_or(""), text);
        }
    EXPECT_EQ(aside, 1);
}

TEST_F(DataManagerTest, TheAuthoredLimitsAreReadFromTheAssets)
{
    std::vector<std::string> errors;
    SaveLimits limits = SaveLimits::Load(SaveLimits::DefaultFolder(), errors);
    // The message is built only if the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(limits.maxCartons, 101) << "the stress shop's cartons fit";
    EXPECT_GE(limits.maxUnits, 20);
    EXPECT_TRUE(limits.InTown({0, 0.15f, 0}));
    // The point outside differs from the one inside in its height alone, and the next in its x
    // alone, so both directions are checked.
    EXPECT_FALSE(limits.InTown({0, -50, 0}));
    EXPECT_FALSE(limits.InTown({500, 0.15f, 0}));
    // The list is known to be empty here, so whatever it holds afterwards comes from the missing
    // folder.
    SaveLimits::Load("/nonexistent", errors);
    EXPECT_FALSE(errors.empty());
}
