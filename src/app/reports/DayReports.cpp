// Script reports of the day: the business figures.
#include "app/reports/SubsystemReports.h"

#include "day/DayStatsManager.h"

void AddDayReports(std::vector<ScriptReport>& r)
{
    r.push_back({"stats", 0, "stats", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DayStatsManager* d = DayStatsManager::instance.Get();
                     if (!d)
                     {
                         e = "the day statistics manager has not started yet";
                         return nlohmann::json();
                     }
                     return nlohmann::ordered_json{{"satisfiedCustomers", d->satisfiedCustomers},
                                                   {"sessionIncome", d->sessionIncome},
                                                   {"suppliesCost", d->suppliesCost},
                                                   {"otherCost", d->otherCost},
                                                   {"totalProfit", d->GetTotalProfit()}};
                 }});
}
