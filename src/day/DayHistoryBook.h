#pragma once
#include "core/DayHistory.h"
#include "core/DayRecord.h"

class DayStatsManager;

/// The day history's bookkeeping: the statistics run over the whole game, so
/// a day's own figures are the running totals now less those at the day's start.
class DayHistoryBook
{
public:
    /// The figures of day `day` so far: the statistics' totals less the history's day-start totals.
    static DayRecord Today(const DayHistory& history, const DayStatsManager& stats, int day);
    /// Enters `record` in the history, replacing an entry of the same day
    /// number (a day ended again after a restart), and keeps at most
    /// DayHistory::maxDays days, the newest.
    static void Record(DayHistory& history, const DayRecord& record);
    /// A new day begins: the statistics' totals now are its start.
    static void BeginDay(DayHistory& history, const DayStatsManager& stats);
};
