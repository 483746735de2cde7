/*
 * Runs the working day as a small state machine kept in startDayCounter and isDayEnded. OnUpdate
 * leads to DayTimer, which calls HourCheck for each hour passed, and HourCheck calls EndDay once
 * no hours are left. StartDayEndSequence then enters the day in the history and NewDay sets up the
 * next one. That order matters, because NewDay raises currentDay and moves the day-start totals
 * from which the day's figures are worked out.
 */
#include "day/DayManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "day/DayEndButton.h"
#include "day/DayHistoryBook.h"
#include "day/DayStatsManager.h"
#include "delivery/DestinationManager.h"
#include "orders/OrderManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"

void DayManager::OnCreate()
{
    SingletonManager<DayManager>::OnCreate();
    if (IsDuplicate()) return;
    FPS_Constaints::setDayStart.Subscribe(this, &DayManager::SetStart);
    LoadData();
}

void DayManager::OnDestroy() { FPS_Constaints::setDayStart.Unsubscribe(this, &DayManager::SetStart); }

void DayManager::OnUpdate()
{
    if (IsDuplicate()) return;
    DisplayTime();
    DayTimer();
}

void DayManager::OnPause(bool paused)
{
    if (paused && !IsDuplicate()) SaveData();
}

void DayManager::LoadData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Day manager: no data manager to load from");
        return;
    }
    Log::Info("Load Day Data");
    const PlayerData& record = data->playerData;
    startDayCounter = record.isDayRunning;
    isDayEnded = record.isDayOver;
    if (isDayEnded) ShowDayEndButton(true);
    currentDay = record.currentDay > 0 ? record.currentDay : startDay;
    // The hour decides for both values, since saved minutes of 0 are valid and cannot show that
    // nothing was saved.
    if (record.currentHours > 0)
    {
        currentHours = record.currentHours;
        currentMinutes = record.currentMinutes;
    }
    else
    {
        currentHours = startHour;
        currentMinutes = startMinute;
    }
    // A day that has ended is saved with 0 hours left and loads as the full workDayHours;
    // isDayEnded still marks it as over.
    totalWorkDayHours = record.totalWorkingHours > 0 ? record.totalWorkingHours : workDayHours;
    currentTimeOfDay = record.timeOfDay == 1 ? TimeOfDay::PM : TimeOfDay::AM;
    Log::Info("Load Day Data 2");
}

void DayManager::SaveData()
{
    Log::Info("Save day data");
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Day manager: no data manager to save to");
        return;
    }
    PlayerData& record = data->playerData;
    record.isDayRunning = startDayCounter;
    record.isDayOver = isDayEnded;
    record.currentDay = currentDay;
    record.currentHours = currentHours;
    record.currentMinutes = currentMinutes;
    record.totalWorkingHours = totalWorkDayHours;
    record.timeOfDay = static_cast<int>(currentTimeOfDay);
    DataManager::SaveData(SaveFileType::PlayerData, record);
}

void DayManager::SetStart() { startDayCounter = true; }

std::string DayManager::TimeText(float hours, float minutes, TimeOfDay timeOfDay)
{
    return fmt::format("{:02} : {:02} {}", static_cast<long>(std::lround(hours)), static_cast<long>(std::lround(minutes)),
                       timeOfDay == TimeOfDay::PM ? "PM" : "AM");
}

std::string DayManager::DayText(int day) { return "Day " + std::to_string(day); }

void DayManager::DisplayTime()
{
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return;
    if (Text* t = ui->dayText.Get()) t->text = DayText(currentDay);
    if (Text* t = ui->timeText.Get()) t->text = TimeText(currentHours, currentMinutes, currentTimeOfDay);
}

void DayManager::DayTimer()
{
    GameManager* game = GameManager::instance.Get();
    // Both flags are needed: SetStart sets startDayCounter, and NewDay clears firstOpen along with
    // it, so a new day's clock stands still at first.
    if (!game || !game->firstOpen || !startDayCounter) return;
    currentMinutes += Time::deltaTime() * timeMultiplier;
    // A frame of more than a game hour (a very fast clock) makes as many hour
    // changes; the minutes past a whole hour carry over.
    while (startDayCounter && currentMinutes > 59.0f)
    {
        // From 130 minutes the first pass leaves 70 and the second 10, two hours later. Between 59
        // and 60 the carry is 0, so the rounded display does not reach 60. When the day ends the
        // carry is dropped, which keeps the startMinute set by EndDay.
        const float carry = std::max(0.0f, currentMinutes - 60.0f);
        HourCheck();
        if (startDayCounter) currentMinutes = carry;
    }
}

void DayManager::HourCheck()
{
    currentMinutes = 0;
    totalWorkDayHours -= 1;
    currentHours += 1;
    if (totalWorkDayHours <= 0)
    {
        EndDay();
        return;
    }
    // This test must come before the wrap. After 11 AM the hour becomes 12 and turns PM; the next
    // change makes 13, which wraps to 1 and stays PM.
    if (currentHours >= 12 && currentTimeOfDay == TimeOfDay::AM) currentTimeOfDay = TimeOfDay::PM;
    if (currentHours > 12) currentHours = std::fmod(currentHours, 12.0f);
    SaveData();
}

void DayManager::EndDay()
{
    Log::Info("The working day is over");
    // Clearing the flag also ends the loop in DayTimer. currentTimeOfDay is left alone, so with
    // the default hours the stopped clock reads 09 : 00 PM until NewDay.
    startDayCounter = false;
    currentHours = startHour;
    currentMinutes = startMinute;
    if (GameManager* game = GameManager::instance.Get()) game->ChangeStoreState(false);
    isDayEnded = true;
    if (OrderManager* orders = OrderManager::instance.Get()) orders->isStartOrders = false;
    ShowDayEndButton(true);
    // Saving comes last so that the record holds the stopped clock and the ended day together, and
    // LoadData can bring the day-end button back after a restart.
    SaveData();
}

void DayManager::StartDayEndSequence()
{
    if (OrderManager* orders = OrderManager::instance.Get())
        if (orders->currentActiveOrder && orders->currentActiveOrder->isActive)
        {
            FPS_Constaints::newAlert.Raise("Can't End day with active orders");
            return;
        }
    // The list is already empty once the last address is served; isFinalDestination, set at that
    // moment, keeps refusing the day's end.
    if (DestinationManager* places = DestinationManager::instance.Get())
        if (!places->currentDestinations.empty() || places->isFinalDestination)
        {
            FPS_Constaints::newAlert.Raise("Complete Destinations To End Day");
            return;
        }
    if (AdsManager* ads = AdsManager::instance.Get())
    {
        ads->HideBanner();
        ads->ShowInterstitialAd();
    }
    // The day goes into the history, written with the figures it was worked out from.
    DataManager* data = DataManager::instance.Get();
    DayStatsManager* stats = DayStatsManager::instance.Get();
    if (data && stats)
    {
        data->BeginBatch();
        // Income totals of 500 now and 380 at the day's start are entered as 120.
        DayHistoryBook::Record(data->dayHistory, DayHistoryBook::Today(data->dayHistory, *stats, currentDay));
        DataManager::SaveData(SaveFileType::DayHistory, data->dayHistory);
        stats->SaveData();
        data->EndBatch();
    }
    ShowDayEndButton(false);
    if (UIManager* ui = UIManager::instance.Get())
        if (SceneObject* screen = ui->dayEndLoading.Get()) screen->SetActive(true);
}

void DayManager::NewDay()
{
    GameManager* game = GameManager::instance.Get();
    if (game) game->firstOpen = false;
    isDayEnded = false;
    startDayCounter = false;
    currentTimeOfDay = TimeOfDay::AM;
    currentHours = startHour;
    currentMinutes = startMinute;
    currentDay += 1;
    totalWorkDayHours = workDayHours;
    if (OrderManager* orders = OrderManager::instance.Get())
    {
        orders->ResetOrders();
        orders->isStartOrders = true;
    }
    ShowDayEndButton(false);
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    // The new day's clock, its "not yet opened" and the history's new start go out as one set.
    data->BeginBatch();
    // The totals reached here become the new day's zero mark: from an income total of 500, a
    // further 80 counts as 80, not 580.
    if (DayStatsManager* stats = DayStatsManager::instance.Get())
    {
        DayHistoryBook::BeginDay(data->dayHistory, *stats);
        DataManager::SaveData(SaveFileType::DayHistory, data->dayHistory);
        stats->SaveData();
    }
    data->playerData.firstEntry = false;
    SaveData();
    data->EndBatch();
    Log::Info(fmt::format("Day {} begins", currentDay));
}

void DayManager::ShowDayEndButton(bool show)
{
    UIManager* ui = UIManager::instance.Get();
    SceneObject* button = ui ? ui->dayEndButton.Get() : nullptr;
    if (!button) return;
    // Hiding does nothing when the button is already inactive, or when its slide is already
    // disabled and may still be moving out. NewDay can therefore ask again after
    // StartDayEndSequence without starting a second slide.
    DayEndButton* slide = button->GetComponent<DayEndButton>();
    if (show)
    {
        button->SetActive(true);
        if (slide) slide->SetEnabled(true);
    }
    else if (!button->activeSelf())
        return;
    else if (slide && slide->enabled())
        slide->SetEnabled(false);  // slides out, then switches the button off
    else if (!slide)
        button->SetActive(false);
}
