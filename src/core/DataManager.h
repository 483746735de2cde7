#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BoxData.h"
#include "core/CrateData.h"
#include "core/DayHistory.h"
#include "core/DataSystem.h"
#include "core/JsonRecordReport.h"
#include "core/PlayerData.h"
#include "core/RecordJson.h"
#include "core/RecordPrint.h"
#include "core/SaveLimits.h"
#include "core/SessionStats.h"
#include "core/ShelvingSystemData.h"
#include "core/SingletonManager.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

/// Holds the one live in-memory copy of each save record and is the one
/// owner of saving. Its fields hold the authored initial records until its
/// creation step loads the five files (writing the initial record for any
/// file that is missing); after that they hold the records read from the
/// files. Owners write their fields into these records and call SaveData.
///
/// Writing: the files changed by one save are written as one set (all or
/// none, see SaveSet). While a batch is open (an application pause is being
/// delivered, or a saver re-saves many objects) the files are only marked,
/// and each is written once, all together, when the batch closes. A marked
/// file whose record is the same as when its file was last written (the same
/// print, see RecordPrint; or, before its first write, the same text as the
/// file read at start) is not written again: its file already holds those
/// bytes. A failed set keeps its files marked, so the next save tries them
/// again, and forgets what they hold, so they are written whatever they
/// hold; the first failure of a run of failures raises the alert "Progress
/// cannot be saved: …".
///
/// Reading: a file is read field by field (see JsonRecordReader). A file
/// that is not a JSON object at all is moved aside under a damaged-and-when
/// name and replaced by the initial record. A file with keys the record does
/// not know, keys it lacks, values that cannot be used, or more records than
/// a shop can hold (SaveLimits) is kept aside byte for byte first, then
/// loaded by the usual rule; the error line names the file and the keys.
class DataManager : public SingletonManager<DataManager>
{
public:
    PlayerData playerData;
    SessionStats sessionStatsData;
    BoxData boxData;
    ShelvingSystemData shelvingSystemData;
    CrateData crateData;
    DayHistory dayHistory;  ///< the end-of-day chart's days (its own file, "DayHistory.json")
    SaveLimits limits;  ///< bounds on what a restore builds (authored in assets; read at creation)
    bool loadLimits = true;  ///< read `limits` from the authored file at creation

    /// Registers as the singleton, reads the limits, recovers an interrupted
    /// save, makes the save folder, loads the five files.
    void OnCreate() override;

    /// Has the record's file written. The live record (one of the fields) is
    /// written at once, or at the end of the open batch; any other record is
    /// written alone at once.
    template <class R>
    static void SaveData(SaveFileType fileType, const R& data)
    {
        if (DataManager* dm = instance.Get(); dm && dm->IsLive(fileType, &data))
        {
            dm->Save(fileType);
            return;
        }
        std::vector<std::string> problems;
        std::string text = RecordJson::Write(data, problems);
        for (const std::string& p : problems) Log::Error(FileName(fileType) + ": " + p);
        const bool ok = DataSystem::Save(fileType, text);
        // The file now holds this record's text (or, after a failure, either text).
        if (DataManager* dm = instance.Get())
        {
            dm->Forget(fileType);
            if (ok) dm->written[Index(fileType)] = RecordPrint::Of(data);
        }
    }

    /// The record read from the file; when the file is missing, `data` (the
    /// initial record) is written first and read back; when it is not a
    /// record at all, it is moved aside and replaced the same way.
    template <class R>
    R LoadClass(SaveFileType type, R data)
    {
        auto text = DataSystem::Load(type);
        if (!text)
        {
            if (Storage::FileExists(DataSystem::FullPath(type))) return Replace(type, "the file could not be read", std::move(data));
            SaveData(type, data);
            return ReadBack(type, std::move(data));
        }
        R record;
        JsonRecordReport report;
        std::string error;
        if (!RecordJson::Load(*text, record, report, error, R{}, limits.LongestList())) return Replace(type, error, std::move(data));
        originals[Index(type)] = *text;
        std::vector<std::string> cuts = limits.Apply(record);
        ReportLoad(type, report, cuts);
        return record;
    }

    /// Loads the files into the fields, in this order: playerData,
    /// sessionStatsData, boxData, shelvingSystemData, crateData, and the day
    /// history when its file exists (it is first written at a day's end).
    void LoadData();
    /// Makes the save folder when it is missing.
    void CheckDirectory();

    /// The file name of a save file type ("PlayerData.json").
    static std::string FileName(SaveFileType type);

    /// Marks the file for writing; `prepare` (when given) fills its record
    /// just before the text is made. Writes at once unless a batch is open.
    void Save(SaveFileType type, std::function<void()> prepare = {});
    /// Opens a batch: saves are held until the matching EndBatch.
    void BeginBatch();
    /// Closes a batch; the last one writes every marked file as one set.
    void EndBatch();
    bool IsBatching() const { return batchDepth > 0; }

    /// Keeps the file as it was read at start aside, byte for byte, once per
    /// run, with an error line saying why. False when it could not be kept.
    bool KeepOriginal(SaveFileType type, const std::string& why);

    /// Write figures of this run: files written by type, sets written, bytes
    /// written, sets that failed, and marked files left unwritten because
    /// their file already held their bytes.
    int WriteCount(SaveFileType type) const { return writes[Index(type)]; }
    int SetCount() const { return sets; }
    size_t BytesWritten() const { return bytes; }
    int FailedSets() const { return failedSets; }
    int UnchangedCount() const { return unchanged; }
    /// True while the last save failed (the banner has been shown for it).
    bool IsSaveFailing() const { return failing; }

    /// The alert text for a failed save ("Progress cannot be saved: …").
    static std::string FailureAlert(const StorageResult& result);

private:
    static size_t Index(SaveFileType t) { return static_cast<size_t>(t); }
    bool IsLive(SaveFileType type, const void* record) const;
    /// Moves an unreadable file aside, writes the initial record and reads it back.
    template <class R>
    R Replace(SaveFileType type, const std::string& error, R data)
    {
        if (!SetAside(type, error)) return data;
        SaveData(type, data);
        return ReadBack(type, std::move(data));
    }
    template <class R>
    R ReadBack(SaveFileType type, R fallback)
    {
        auto text = DataSystem::Load(type);
        R record;
        std::string error;
        if (text && RecordJson::Read(*text, record, error)) return record;
        return fallback;
    }
    /// Moves the damaged file aside and writes the error line; false when it could not be moved.
    bool SetAside(SaveFileType type, const std::string& error);
    /// Writes the error lines of a load and keeps the original aside when it was not clean.
    void ReportLoad(SaveFileType type, const JsonRecordReport& report, const std::vector<std::string>& cuts);
    std::string TextOf(SaveFileType type);
    std::string PrintOf(SaveFileType type) const;
    /// Forgets what the file holds, so its next save writes it.
    void Forget(SaveFileType type);
    void WriteMarked();

    static constexpr size_t kFiles = DataSystem::_dataPaths.size();
    std::array<bool, kFiles> marked{};
    std::array<std::function<void()>, kFiles> prepares;
    std::array<std::optional<std::string>, kFiles> originals;
    std::array<bool, kFiles> kept{};
    std::array<int, kFiles> writes{};
    std::array<size_t, kFiles> lastSize{};
    /// The texts of the records' list elements as last made, for the next text.
    std::array<JsonRecordWriter::ListCache, kFiles> textCaches;
    /// The print of the record whose text the file holds, when known.
    std::array<std::optional<std::string>, kFiles> written;
    /// The file may not hold the bytes read at start any more.
    std::array<bool, kFiles> rewritten{};
    int unchanged = 0;
    int sets = 0;
    int failedSets = 0;
    size_t bytes = 0;
    int batchDepth = 0;
    bool failing = false;
};
