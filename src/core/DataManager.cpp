/*
 * Loads the save records at creation and writes changed ones back as sets. Save only marks a file;
 * WriteMarked then fills, compares and writes the marked files once no batch is open. The per-file
 * arrays, indexed by SaveFileType, carry what is known about each file between saves: whether it
 * is marked, the print of what it holds, and the text read at start. Limits and recovery must come
 * before loading, since loading relies on both.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "core/FPS_Constaints.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

void DataManager::OnCreate()
{
    // Comes first because SaveData finds the manager through the singleton, and loading may
    // already call it to write a missing file.
    SingletonManager<DataManager>::OnCreate();
    if (loadLimits)
    {
        std::vector<std::string> errors;
        limits = SaveLimits::Load(SaveLimits::DefaultFolder(), errors);
        for (const std::string& e : errors) Log::Error(e);
    }
    // The files of one application pause are written once, as one set.
    Ref<DataManager> self(this);
    // The hooks hold a Ref, so a pause after this manager is destroyed does nothing.
    scene().AddPauseStartHook([self](bool) {
        if (self) self->BeginBatch();
    });
    scene().AddPauseHook([self](bool) {
        if (self) self->EndBatch();
    });
    CheckDirectory();
    LoadData();
}

void DataManager::LoadData()
{
    playerData = LoadClass(SaveFileType::PlayerData, playerData);
    sessionStatsData = LoadClass(SaveFileType::SessionStats, sessionStatsData);
    boxData = LoadClass(SaveFileType::BoxData, boxData);
    shelvingSystemData = LoadClass(SaveFileType::ShelvingSystem, shelvingSystemData);
    crateData = LoadClass(SaveFileType::CrateData, crateData);
    // The day history is written at the first day's end, not made at the first start.
    if (Storage::FileExists(DataSystem::FullPath(SaveFileType::DayHistory)))
        dayHistory = LoadClass(SaveFileType::DayHistory, dayHistory);
}

void DataManager::CheckDirectory()
{
    DataSystem::Init();
    // Settles an interrupted save before LoadData reads the files, so that loading does not start
    // from a half-finished set.
    DataSystem::Recover();
}

std::string DataManager::FileName(SaveFileType type)
{
    return std::string(DataSystem::_dataPaths.at(static_cast<size_t>(type)));
}

// Compares addresses, not values. A copy with equal contents is not live, so SaveData writes it
// alone at once, even inside a batch.
bool DataManager::IsLive(SaveFileType type, const void* record) const
{
    switch (type)
    {
    case SaveFileType::PlayerData: return record == &playerData;
    case SaveFileType::SessionStats: return record == &sessionStatsData;
    case SaveFileType::ShelvingSystem: return record == &shelvingSystemData;
    case SaveFileType::CrateData: return record == &crateData;
    case SaveFileType::BoxData: return record == &boxData;
    case SaveFileType::DayHistory: return record == &dayHistory;
    }
    return false;
}

void DataManager::Save(SaveFileType type, std::function<void()> prepare)
{
    marked[Index(type)] = true;
    // Within a batch a later prepare replaces the earlier one, while a later save without one
    // leaves it in place.
    if (prepare) prepares[Index(type)] = std::move(prepare);
    if (batchDepth == 0) WriteMarked();
}

void DataManager::BeginBatch() { ++batchDepth; }

void DataManager::EndBatch()
{
    // An EndBatch without a matching BeginBatch is ignored, so the depth cannot go negative.
    // Batches nest: with two open, the first close takes the depth from 2 to 1 and writes nothing,
    // and the second writes.
    if (batchDepth == 0) return;
    if (--batchDepth == 0) WriteMarked();
}

std::string DataManager::TextOf(SaveFileType type)
{
    std::vector<std::string> problems;
    std::string text;
    // The previous text's size serves as the size hint for the next, with 256 as the floor for a
    // first or very short text.
    const size_t hint = std::max<size_t>(lastSize[Index(type)], 256);
    JsonRecordWriter::ListCache* cache = &textCaches[Index(type)];
    switch (type)
    {
    case SaveFileType::PlayerData: text = RecordJson::Write(playerData, problems, hint, cache); break;
    case SaveFileType::SessionStats: text = RecordJson::Write(sessionStatsData, problems, hint, cache); break;
    case SaveFileType::ShelvingSystem: text = RecordJson::Write(shelvingSystemData, problems, hint, cache); break;
    case SaveFileType::CrateData: text = RecordJson::Write(crateData, problems, hint, cache); break;
    case SaveFileType::BoxData: text = RecordJson::Write(boxData, problems, hint, cache); break;
    case SaveFileType::DayHistory: text = RecordJson::Write(dayHistory, problems, hint, cache); break;
    }
    lastSize[Index(type)] = text.size();
    for (const std::string& p : problems) Log::Error(FileName(type) + ": " + p);
    return text;
}

std::string DataManager::PrintOf(SaveFileType type) const
{
    const size_t hint = written[Index(type)] ? written[Index(type)]->size() : 64;
    switch (type)
    {
    case SaveFileType::PlayerData: return RecordPrint::Of(playerData, hint);
    case SaveFileType::SessionStats: return RecordPrint::Of(sessionStatsData, hint);
    case SaveFileType::ShelvingSystem: return RecordPrint::Of(shelvingSystemData, hint);
    case SaveFileType::CrateData: return RecordPrint::Of(crateData, hint);
    case SaveFileType::BoxData: return RecordPrint::Of(boxData, hint);
    case SaveFileType::DayHistory: return RecordPrint::Of(dayHistory, hint);
    }
    return {};
}

void DataManager::Forget(SaveFileType type)
{
    // Both steps are needed: clearing the print disables the comparison by values, and setting
    // rewritten disables the comparison with the text read at start. Either one left alone could
    // make WriteMarked skip a file whose contents are unknown.
    written[Index(type)].reset();
    rewritten[Index(type)] = true;
}

void DataManager::WriteMarked()
{
    std::vector<std::pair<SaveFileType, std::string>> files;
    std::vector<std::pair<SaveFileType, std::string>> prints;
    for (size_t i = 0; i < marked.size(); ++i)
    {
        if (!marked[i]) continue;
        // Taken out of its slot before it runs, so it runs once per request. It must come before
        // the print, or the comparison would see the old values. The slot is set to null
        // explicitly because a moved-from function has no guaranteed state.
        if (auto prepare = std::move(prepares[i]))
        {
            prepares[i] = nullptr;
            prepare();
        }
        const auto type = static_cast<SaveFileType>(i);
        std::string print = PrintOf(type);
        // The file already holds the text of the same values: nothing to write.
        if (written[i] && *written[i] == print)
        {
            marked[i] = false;
            ++unchanged;
            continue;
        }
        std::string text = TextOf(type);
        // Applies only before the first write, while the file still holds the bytes read at start.
        // On a match the print is stored, so later saves can compare prints without making the
        // text.
        if (!written[i] && !rewritten[i] && originals[i] && *originals[i] == text)
        {
            written[i] = std::move(print);
            marked[i] = false;
            ++unchanged;
            continue;
        }
        files.emplace_back(type, std::move(text));
        prints.emplace_back(type, std::move(print));
    }
    // With nothing to write, the set count and the failing flag stay as they are; an unchanged
    // save is no proof that writing works again.
    if (files.empty()) return;
    // The sizes are noted now because the texts are moved into SaveSet and cannot be measured
    // afterwards.
    std::vector<std::pair<SaveFileType, size_t>> sizes;
    for (const auto& [type, text] : files) sizes.emplace_back(type, text.size());
    StorageResult result = DataSystem::SaveSet(std::move(files));
    if (!result)
    {
        ++failedSets;
        // A set that failed after its commit is made current later: its
        // files may hold either text now.
        for (const auto& [type, print] : prints) Forget(type);
        Log::Error("Save files not written: " + result.error);
        if (!failing) FPS_Constaints::newAlert.Raise(FailureAlert(result));
        failing = true;
        return;  // still marked: the next save tries them again
    }
    if (failing) Log::Info("Save files written again");
    failing = false;
    ++sets;
    for (auto& [type, print] : prints)
    {
        written[Index(type)] = std::move(print);
        // The file no longer holds the text read at start, so that text must not be used for
        // comparison again.
        rewritten[Index(type)] = true;
    }
    for (const auto& [type, size] : sizes)
    {
        // Marks are cleared only after the whole set has succeeded; byte and write counts likewise
        // leave out failed sets.
        marked[Index(type)] = false;
        ++writes[Index(type)];
        bytes += size;
    }
}

std::string DataManager::FailureAlert(const StorageResult& result)
{
    // The codes are errno values. A used-up quota is reported like a full disk, and a refused
    // permission like a read-only file system.
    switch (result.code)
    {
    case ENOSPC:
    case EDQUOT: return "Progress cannot be saved: the disk is full";
    case EROFS:
    case EACCES:
    case EPERM: return "Progress cannot be saved: the save folder is read-only";
    default: return "Progress cannot be saved: the save files cannot be written";
    }
}

bool DataManager::SetAside(SaveFileType type, const std::string& error)
{
    kept[Index(type)] = true;
    Forget(type);
    auto aside = DataSystem::MoveAside(type);
    if (!aside)
    {
        Log::Error("Save file \"" + FileName(type) + "\" is damaged (" + error +
                   ") and could not be moved aside; it is left as it is and the initial record is used");
        // False makes Replace return the initial record without writing it over the damaged file.
        return false;
    }
    Log::Error("Save file \"" + FileName(type) + "\" is damaged (" + error + "); kept as \"" +
               std::filesystem::path(*aside).filename().string() + "\"; starting from the initial record");
    return true;
}

bool DataManager::KeepOriginal(SaveFileType type, const std::string& why)
{
    const std::string name = FileName(type);
    if (kept[Index(type)])
    {
        Log::Error("Save file \"" + name + "\": " + why + " (its original is already kept aside)");
        return true;
    }
    const std::optional<std::string>& original = originals[Index(type)];
    // There is no original text when the file was not loaded as a record at start, for example
    // because it was missing and has just been created.
    if (!original)
    {
        Log::Error("Save file \"" + name + "\": " + why);
        return false;
    }
    const std::string target = Storage::DamagedName(DataSystem::FullPath(type), static_cast<long long>(std::time(nullptr)));
    // Writes the text held in memory instead of copying the file, which may have been rewritten
    // since it was read.
    StorageResult written = Storage::WriteText(target, *original);
    if (!written)
    {
        Log::Error("Save file \"" + name + "\": " + why + "; the original could not be kept aside (" + written.error + ")");
        return false;
    }
    kept[Index(type)] = true;
    Log::Error("Save file \"" + name + "\": " + why + "; the original is kept as \"" +
               std::filesystem::path(target).filename().string() + "\"");
    return true;
}

void DataManager::ReportLoad(SaveFileType type, const JsonRecordReport& report, const std::vector<std::string>& cuts)
{
    // A load with no findings and no cuts logs nothing and makes no copy.
    if (report.Clean() && cuts.empty()) return;
    std::vector<std::string> parts;
    if (!report.unknownKeys.empty())
        parts.push_back("has keys its record does not know (" + JsonRecordReport::Summary(report.unknownKeys) + ")");
    if (!report.missingKeys.empty())
        parts.push_back("lacks keys its record has (" + JsonRecordReport::Summary(report.missingKeys) +
                        "), which take their defaults");
    if (!report.problems.empty())
        parts.push_back(std::to_string(report.problems.size()) + " value" + (report.problems.size() == 1 ? "" : "s") +
                        " could not be used");
    if (report.unreadElements > 0)
        parts.push_back(std::to_string(report.unreadElements) + " list elements past the first " +
                        std::to_string(report.longestList) + " of their list were not read");
    for (const std::string& cut : cuts) parts.push_back(cut);
    std::string why;
    // The separator goes before each part except the first, so two bad values and one cut read as
    // "2 values could not be used; " followed by the cut's text.
    for (size_t i = 0; i < parts.size(); ++i) why += (i ? "; " : "") + parts[i];
    KeepOriginal(type, why);
    // Caps the log for a badly broken file: 13 problems give 10 lines and then one saying "and 3
    // more". The full count is already in the line from KeepOriginal.
    constexpr size_t shown = 10;
    for (size_t i = 0; i < report.problems.size() && i < shown; ++i)
        Log::Error("Save file \"" + FileName(type) + "\": " + report.problems[i]);
    if (report.problems.size() > shown)
        Log::Error("Save file \"" + FileName(type) + "\": and " + std::to_string(report.problems.size() - shown) +
                   " more values that could not be used");
}
