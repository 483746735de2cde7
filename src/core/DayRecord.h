#pragma once
#include "core/FieldLimits.h"

/// One finished working day in the day history: its number and what it
/// brought in and cost (dollars, that day alone).
struct DayRecord
{
    int day = 0;                 ///< day number, from 1
    int customers = 0;           ///< deliveries completed that day
    float income = 0;            ///< dollars received for deliveries
    float suppliesCost = 0;      ///< dollars spent on stock
    float otherCost = 0;         ///< dollars spent on everything else
    float profit = 0;            ///< income minus both costs

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("day", day, Limits::Count);
        v.Field("customers", customers, Limits::Count);
        v.Field("income", income, Limits::Money);
        v.Field("suppliesCost", suppliesCost, Limits::Money);
        v.Field("otherCost", otherCost, Limits::Money);
        v.Field("profit", profit, Limits::Money);
    }
};
