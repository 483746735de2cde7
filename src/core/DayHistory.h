#pragma once
#include <cstddef>
#include <vector>

#include "core/DayRecord.h"
#include "core/FieldLimits.h"

/// The day history file's record ("DayHistory.json"), kept beside the five
/// save files: the finished days for the end-of-day chart, oldest first, and
/// the running totals of the statistics when the current day began, from
/// which the current day's own figures are worked out.
struct DayHistory
{
    std::vector<DayRecord> days;
    int startCustomers = 0;      ///< satisfied customers when the current day began
    float startIncome = 0;       ///< total income when the current day began (dollars)
    float startSupplies = 0;     ///< total spending on stock when the current day began (dollars)
    float startOther = 0;        ///< total other spending when the current day began (dollars)

    /// The most days kept; the oldest go first.
    static constexpr std::size_t maxDays = 400;

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("days", days);
        v.Field("startCustomers", startCustomers, Limits::Count);
        v.Field("startIncome", startIncome, Limits::Money);
        v.Field("startSupplies", startSupplies, Limits::Money);
        v.Field("startOther", startOther, Limits::Money);
    }
};
