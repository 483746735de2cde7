#pragma once
#include "core/FieldLimits.h"

/// The statistics file's record ("SessionStats.json"): running totals over the whole game.
struct SessionStats
{
    int satisfiedCustomers = 0;  ///< orders delivered
    float totalIncome = 0;       ///< dollars received for deliveries
    float suppliesCost = 0;      ///< dollars spent on stock
    float otherCost = 0;         ///< dollars spent on everything else
    float totalProfit = 0;       ///< income minus both costs, as last computed

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("satisfiedCustomers", satisfiedCustomers, FieldLimits{0, 1e9});
        v.Field("totalIncome", totalIncome, Limits::Money);
        v.Field("suppliesCost", suppliesCost, Limits::Money);
        v.Field("otherCost", otherCost, Limits::Money);
        v.Field("totalProfit", totalProfit, Limits::Money);
    }
};
