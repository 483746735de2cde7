/*
 * Keeps the running totals in memory, copies them to and from DataManager's statistics record and
 * puts them on the labels. OnCreate loads the totals before OnStart fills the labels, so the saved
 * figures are the ones shown. Later changes to the totals reach the labels only when SetupUI is
 * called again.
 */
#include "day/DayStatsManager.h"

#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Money.h"
#include "platform/log/Log.h"

void DayStatsManager::OnCreate()
{
    SingletonManager<DayStatsManager>::OnCreate();
    if (IsDuplicate()) return;
    LoadData();
}

void DayStatsManager::OnStart()
{
    if (!IsDuplicate()) SetupUI();
}

void DayStatsManager::OnPause(bool paused)
{
    if (paused && !IsDuplicate()) SaveData();
}

float DayStatsManager::GetTotalProfit() const { return sessionIncome - (suppliesCost + otherCost); }

void DayStatsManager::SetupUI()
{
    // The stored totalProfit is brought up to date here; SaveData writes it as it stands and does
    // not compute it.
    totalProfit = GetTotalProfit();
    if (Text* t = customersText.Get()) t->text = std::to_string(satisfiedCustomers);
    if (Text* t = incomeText.Get()) t->text = Money::Label(sessionIncome);
    if (Text* t = suppliesText.Get()) t->text = Money::Label(suppliesCost);
    if (Text* t = othersText.Get()) t->text = Money::Label(otherCost);
    if (Text* t = profitText.Get())
    {
        t->text = Money::Label(totalProfit);
        // Income 500 with costs of 200 and 350 gives -50 and the negative colour; exactly 0 takes
        // the positive one.
        t->color = totalProfit < 0.0f ? negativeColor : positiveColor;
    }
    if (Text* t = balanceText.Get())
    {
        GameManager* game = GameManager::instance.Get();
        t->text = Money::Amount(game ? game->playerCash : 0.0f);
    }
}

void DayStatsManager::LoadData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Day statistics: no data manager to load from");
        return;
    }
    const SessionStats& record = data->sessionStatsData;
    satisfiedCustomers = record.satisfiedCustomers;
    sessionIncome = record.totalIncome;
    suppliesCost = record.suppliesCost;
    otherCost = record.otherCost;
    totalProfit = record.totalProfit;
}

void DayStatsManager::SaveData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Day statistics: no data manager to save to");
        return;
    }
    // Being a reference, this changes the record DataManager holds as well as what is written.
    SessionStats& record = data->sessionStatsData;
    record.satisfiedCustomers = satisfiedCustomers;
    record.totalIncome = sessionIncome;
    record.suppliesCost = suppliesCost;
    record.otherCost = otherCost;
    record.totalProfit = totalProfit;
    DataManager::SaveData(SaveFileType::SessionStats, record);
}
