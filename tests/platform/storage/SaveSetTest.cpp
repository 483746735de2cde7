/*
 * Drives SaveSet against real temporary folders while a hook makes chosen storage steps fail or
 * stop, then checks what is left on disk. Sets are built with a tag in every text, so a folder
 * read back as a map can be compared whole with the old or the new set. Most tests follow one
 * path: write an old set, arm the hook, write a new set, disarm the hook, recover, compare. The
 * hook and the flush switch are static settings shared by the process, so the fixture puts them
 * back after a test.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/SaveSet.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageFaults.h"
#include "platform/storage/TempFolder.h"

namespace
{
const std::vector<std::string> kNames{"PlayerData.json", "SessionStats.json", "ShelvingSystem.json", "BoxData.json"};

// The tag leads each text, so old and new contents of one name always differ, and a failure
// message that prints the first 20 characters shows which set a file came from.
std::vector<SaveSet::File> Set(const std::string& tag)
{
    std::vector<SaveSet::File> files;
    for (const std::string& n : kNames) files.push_back({n, tag + ":" + n + std::string(100, 'x')});
    return files;
}

/// Every entry of the folder with its content.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (const std::string& e : TempFolder::Entries(folder)) out[e] = Storage::ReadText(folder + "/" + e).value_or("<unreadable>");
    return out;
}

// Gives the same shape as Contents, so one comparison covers names, texts and the absence of extra
// files: a forgotten temporary file would be one more key.
std::map<std::string, std::string> AsMap(const std::vector<SaveSet::File>& files)
{
    std::map<std::string, std::string> out;
    for (const auto& f : files) out[f.name] = f.text;
    return out;
}

class SaveSetTest : public ::testing::Test
{
protected:
    SaveSetTest() { Storage::SetFlushToDisk(false); }
    ~SaveSetTest() override
    {
        StorageFaults::SetHook(nullptr);
        Storage::SetFlushToDisk(true);
    }

    /// Fails (or stops at) exactly the step numbered `at` (from 0) of the steps that follow.
    void FaultAt(int at, StorageFault fault)
    {
        // The counter lives on the heap because the hook outlives this call, and copies of the
        // hook must share one count. With at = 2, calls 0 and 1 pass, the third gets the fault and
        // later calls pass again.
        auto count = std::make_shared<int>(0);
        StorageFaults::SetHook([count, at, fault](StorageOp, const std::string&) {
            return (*count)++ == at ? fault : StorageFault::None;
        });
    }
    /// The number of steps a clean write of a set takes.
    int StepsOfAWrite()
    {
        TempFolder scratch;
        int steps = 0;
        StorageFaults::SetHook([&steps](StorageOp, const std::string&) {
            ++steps;
            return StorageFault::None;
        });
        // The first write only puts files in place. The count is reset after it, so the result is
        // for replacing an existing set, which is what the sweep over the steps does.
        EXPECT_TRUE(SaveSet::Write(scratch.path, Set("old")));
        steps = 0;
        EXPECT_TRUE(SaveSet::Write(scratch.path, Set("new")));
        StorageFaults::SetHook(nullptr);
        return steps;
    }
};
}

TEST_F(SaveSetTest, ACleanWriteReplacesEveryFileAndLeavesOnlyTheOrdinaryFiles)
{
    TempFolder folder;
    ASSERT_TRUE(SaveSet::Write(folder.path, Set("old")));
    ASSERT_TRUE(SaveSet::Write(folder.path, Set("new")));
    EXPECT_EQ(Contents(folder.path), AsMap(Set("new")));
}

TEST_F(SaveSetTest, AFailureOrAKillAtAnyStepLeavesTheOldSetOrTheNewSetNeverAMix)
{
    const int steps = StepsOfAWrite();
    // For four files the bound is 3 * 4 + 3 = 15. Without it, a hook that saw few steps would
    // leave the loops below with little or nothing to try.
    ASSERT_GE(steps, 3 * static_cast<int>(kNames.size()) + 3) << "each file is written, flushed and renamed";
    for (StorageFault fault : {StorageFault::Fail, StorageFault::Stop})
        for (int at = 0; at < steps; ++at)
        {
            SCOPED_TRACE(std::string(fault == StorageFault::Fail ? "fail" : "kill") + " at step " + std::to_string(at));
            TempFolder folder;
            ASSERT_TRUE(SaveSet::Write(folder.path, Set("old")));
            FaultAt(at, fault);
            const bool ok = SaveSet::Write(folder.path, Set("new")).ok;
            // The hook must be gone before Recover, or its count would run on into the recovery.
            StorageFaults::SetHook(nullptr);
            EXPECT_FALSE(ok) << "a step failed, so the write says so";

            // The next start: whatever was on disk is finished or discarded.
            SaveSet::Recover(folder.path);
            const auto after = Contents(folder.path);
            // Leftover files fail this too, since the maps hold every entry of the folder.
            EXPECT_TRUE(after == AsMap(Set("old")) || after == AsMap(Set("new")))
                << "files: " << after.size() << ", first: " << (after.empty() ? "" : after.begin()->second.substr(0, 20));

            // A later save goes through.
            ASSERT_TRUE(SaveSet::Write(folder.path, Set("later")));
            EXPECT_EQ(Contents(folder.path), AsMap(Set("later")));
        }
}

TEST_F(SaveSetTest, AFailedSwitchIsFinishedBeforeTheNextSetSoTwoSetsAreNeverMixed)
{
    TempFolder folder;
    ASSERT_TRUE(SaveSet::Write(folder.path, Set("old")));
    // The second of the four renames fails: the set is committed, one file switched.
    int renames = 0;
    // The tests joined by && run left to right, so the counter rises only for renames that do not
    // involve the commit record. The first such rename passes and the second fails.
    StorageFaults::SetHook([&renames](StorageOp op, const std::string& path) {
        if (op == StorageOp::Rename && path.find(".save-commit") == std::string::npos && ++renames == 2)
            return StorageFault::Fail;
        return StorageFault::None;
    });
    StorageResult r = SaveSet::Write(folder.path, Set("new"));
    StorageFaults::SetHook(nullptr);
    ASSERT_FALSE(r);
    EXPECT_NE(r.code, 0);
    // A later set of one file only: the earlier switch is finished first.
    ASSERT_TRUE(SaveSet::Write(folder.path, {{"PlayerData.json", "third"}}));
    // PlayerData.json comes from the third write and the other three files from the second. Any
    // "old" text here would mean the interrupted switch had been dropped.
    auto expected = AsMap(Set("new"));
    expected["PlayerData.json"] = "third";
    EXPECT_EQ(Contents(folder.path), expected);
}

TEST_F(SaveSetTest, AOneFileSetNeedsNoCommitRecordAndAKillAtAnyStepLeavesTheOldFileOrTheNew)
{
    const std::vector<SaveSet::File> old{{"PlayerData.json", "old"}}, fresh{{"PlayerData.json", "new"}};
    // There is no upper bound because the number of steps is not known here. If a write takes n
    // steps, at = 0 to n - 1 each stop it; at = n matches no step, the write succeeds and the loop
    // ends.
    for (int at = 0;; ++at)
    {
        SCOPED_TRACE("kill at step " + std::to_string(at));
        TempFolder folder;
        ASSERT_TRUE(SaveSet::Write(folder.path, old));
        int steps = 0, commits = 0;
        StorageFaults::SetHook([&](StorageOp, const std::string& path) {
            if (path.find(SaveSet::kCommitName) != std::string::npos) ++commits;
            return steps++ == at ? StorageFault::Stop : StorageFault::None;
        });
        const bool ok = SaveSet::Write(folder.path, fresh).ok;
        StorageFaults::SetHook(nullptr);
        EXPECT_EQ(commits, 0) << "no step touches a commit record";
        SaveSet::Recover(folder.path);
        const auto after = Contents(folder.path);
        EXPECT_TRUE(after == AsMap(old) || after == AsMap(fresh)) << "files: " << after.size();
        if (ok)
        {
            EXPECT_EQ(after, AsMap(fresh));
            break;
        }
    }
}

TEST_F(SaveSetTest, ACommitRecordThatComesBackNeverTakesTheFilesOfALaterSet)
{
    // The record of a finished set is removed without waiting for the disk;
    // after a power cut it may be back, while a later set had only written
    // its new files. That later set is not taken: it never committed.
    TempFolder folder;
    ASSERT_TRUE(SaveSet::Write(folder.path, Set("old")));
    // The record is complete, from its heading to the end line, and lists the very names whose new
    // files are waiting. Recovery therefore cannot decide by form and names alone.
    std::string back = "pantry-run save set\nset 00000000000000a1\n";
    for (const std::string& n : kNames) back += n + "\n";
    back += "end\n";
    int step = 0;
    StorageFaults::SetHook([&step](StorageOp, const std::string& path) {
        // Stop once every new file is written and flushed, before the commit record.
        return path.find(".save-commit") != std::string::npos && step++ == 0 ? StorageFault::Stop : StorageFault::None;
    });
    ASSERT_FALSE(SaveSet::Write(folder.path, Set("new")));
    StorageFaults::SetHook(nullptr);
    int newFiles = 0;
    // The size check comes before the subtraction, because size() is unsigned and would wrap for
    // names shorter than four characters. The count confirms the intended state, four new files
    // waiting, before the record is planted.
    for (const std::string& e : TempFolder::Entries(folder.path))
        newFiles += SaveSet::IsLeftover(e) && e.size() > 4 && e.compare(e.size() - 4, 4, ".new") == 0 ? 1 : 0;
    ASSERT_EQ(newFiles, static_cast<int>(kNames.size()));
    ASSERT_TRUE(Storage::WriteText(folder.path + "/" + SaveSet::kCommitName, back));
    SaveSet::Recovery r = SaveSet::Recover(folder.path);
    EXPECT_EQ(r.finished, 0);
    EXPECT_EQ(Contents(folder.path), AsMap(Set("old")));
}

TEST_F(SaveSetTest, RecoveryRemovesLeftoversAndSaysHowMany)
{
    TempFolder folder;
    ASSERT_TRUE(SaveSet::Write(folder.path, Set("old")));
    for (const char* leftover : {".BoxData.json.new", ".PlayerData.json.tmp-a1B2c3", ".save-commit.tmp", ".StoredSettings.json.tmp-XXXXXX"})
        ASSERT_TRUE(Storage::WriteText(folder.path + "/" + leftover, "half"));
    // A commit record that never became whole switches nothing.
    ASSERT_TRUE(Storage::WriteText(folder.path + "/.save-commit", "pantry-run save set\nBoxData.json\n"));
    SaveSet::Recovery r = SaveSet::Recover(folder.path);
    EXPECT_EQ(r.finished, 0);
    // Four leftovers and the incomplete commit record make five. The record counts as removed
    // although IsLeftover says false for its name.
    EXPECT_EQ(r.removed, 5);
    EXPECT_EQ(Contents(folder.path), AsMap(Set("old")));
    r = SaveSet::Recover(folder.path);
    EXPECT_EQ(r.removed + r.finished, 0) << "nothing left to do";
}

TEST_F(SaveSetTest, OnlyLeftoverNamesCountAsLeftovers)
{
    // The near misses set the limits: "notes.new" lacks the leading dot, and ".x.tmp-short" has
    // five characters after the dash where the accepted names have six. Damaged copies must not
    // match, or recovery would delete them.
    const struct
    {
        const char* name;
        bool leftover;
    } cases[] = {
        {".BoxData.json.new", true},         {".PlayerData.json.tmp-Ab12Cd", true}, {".save-commit.tmp", true},
        {"BoxData.json", false},             {"BoxData.json.damaged-20260101-000000", false},
        {".save-commit", false},             {"notes.new", false},                  {".x.tmp-short", false},
        {"StoredSettings.json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveSet::IsLeftover(c.name), c.leftover) << c.name;
}
