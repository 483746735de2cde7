/*
 * Turns the running totals of DayStatsManager into figures for single days. BeginDay stores the
 * totals as a baseline, Today subtracts that baseline, and Record files the result, so BeginDay
 * must run before the day's first change.
 */
#include "day/DayHistoryBook.h"

#include <algorithm>

#include "day/DayStatsManager.h"

DayRecord DayHistoryBook::Today(const DayHistory& history, const DayStatsManager& stats, int day)
{
    DayRecord r;
    r.day = day;
    r.customers = std::max(0, stats.satisfiedCustomers - history.startCustomers);
    r.income = stats.sessionIncome - history.startIncome;
    r.suppliesCost = stats.suppliesCost - history.startSupplies;
    r.otherCost = stats.otherCost - history.startOther;
    // If income rises from 500 to 800 and costs by 80 and 20, profit is 300 - 100 = 200. Unlike
    // customers, money may go negative.
    r.profit = r.income - (r.suppliesCost + r.otherCost);
    return r;
}

void DayHistoryBook::Record(DayHistory& history, const DayRecord& record)
{
    auto same = std::find_if(history.days.begin(), history.days.end(),
                             [&](const DayRecord& d) { return d.day == record.day; });
    // Recording a day again replaces its entry in place, so no day appears twice.
    if (same != history.days.end())
        *same = record;
    else
        history.days.push_back(record);
    // Drops the oldest entries from the front; the check also keeps the unsigned subtraction from
    // wrapping.
    if (history.days.size() > DayHistory::maxDays)
        history.days.erase(history.days.begin(),
                           history.days.begin() + static_cast<std::ptrdiff_t>(history.days.size() - DayHistory::maxDays));
}

void DayHistoryBook::BeginDay(DayHistory& history, const DayStatsManager& stats)
{
    history.startCustomers = stats.satisfiedCustomers;
    history.startIncome = stats.sessionIncome;
    history.startSupplies = stats.suppliesCost;
    history.startOther = stats.otherCost;
}
