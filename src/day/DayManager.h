#pragma once
#include <string>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "core/SingletonManager.h"

/// The in-game clock of the working day: a day number and a time of day
/// that runs from the opening hour for a fixed number of working hours.
///
/// The clock starts when the shop is first opened in a day (setDayStart) and
/// advances `timeMultiplier` game minutes per second of game time. When the
/// working hours are used up it closes the shop, stops new orders and shows
/// the day-end button; pressing that button (with no order active and no
/// delivery open) hides the banner, asks for an interstitial, records the
/// day in the day history and shows the end-of-day screen; continuing there
/// starts the next day at the opening hour, the shop closed. The clock's
/// state is in the player file, written when the application is paused and
/// at each hour change, the day's end and the start of a new day.
class DayManager : public SingletonManager<DayManager>, public ILoad, public ISave
{
public:
    /// Morning or afternoon on the 12-hour clock; the member name is what the clock shows.
    enum class TimeOfDay
    {
        AM = 0,
        PM = 1,
    };

    bool startDayCounter = false;   ///< the clock runs (the day has started and not ended)
    bool isDayEnded = false;        ///< the working hours are over; the day-end sequence is pending
    int currentDay = 1;             ///< day number, from 1
    float totalWorkDayHours = 12;   ///< working hours left today
    float currentHours = 9;         ///< hour shown on the 12-hour clock
    float currentMinutes = 0;       ///< minutes within the hour
    float timeMultiplier = 1;       ///< game minutes per second of game time (authored)
    TimeOfDay currentTimeOfDay = TimeOfDay::AM;
    int startDay = 1;               ///< day number of a new game
    float startHour = 9;            ///< opening hour
    float startMinute = 0;          ///< opening minute
    static constexpr float workDayHours = 12;  ///< working hours of every day

    /// Registers the singleton, subscribes SetStart to setDayStart (for the
    /// manager's whole life), then LoadData.
    void OnCreate() override;
    /// Removes the setDayStart subscription.
    void OnDestroy() override;
    /// Every frame: DisplayTime, then DayTimer.
    void OnUpdate() override;
    /// Application pause (true): SaveData.
    void OnPause(bool paused) override;

    /// Reads the clock from the player record (saved values of 0 or less fall
    /// back to day 1, 9:00 AM, 12 hours) and shows the day-end button when
    /// the saved day is over.
    void LoadData() override;
    /// Writes the clock into the player record and has the player file written.
    void SaveData() override;

    /// The handler of setDayStart: the clock runs.
    void SetStart();
    /// Shows "Day N" and the clock ("09 : 00 AM") on the top bar.
    void DisplayTime();
    /// Advances the clock by this frame's game time while the shop has been
    /// opened today and the clock runs; a minute count past 59 is an hour change.
    void DayTimer();
    /// One hour change: minutes to 0, an hour fewer left, the next hour; AM
    /// turns PM at 12, hours past 12 wrap; the last working hour ends the day.
    void HourCheck();
    /// The working hours are over: the clock stops at the opening hour, the
    /// shop closes, the day is over, orders stop and the day-end button shows.
    void EndDay();
    /// The day is over and its end-of-day screen not yet continued.
    bool GetDayEnded() const { return isDayEnded; }
    /// The day-end button: refused with an order active ("Can't End day with
    /// active orders") or a delivery run open ("Complete Destinations To End
    /// Day"); otherwise hides the banner and asks for an interstitial (when an
    /// ads manager is present), records the day in the history, hides the
    /// button and shows the end-of-day screen.
    void StartDayEndSequence();
    /// The next day: not yet opened, 9:00 AM, day number + 1, 12 hours, the
    /// orders reset and their generation back on; saved at once.
    void NewDay();

    /// The clock's text: hours and minutes rounded, two digits each, and the time of day ("09 : 00 AM").
    static std::string TimeText(float hours, float minutes, TimeOfDay timeOfDay);
    /// The day's text ("Day 3").
    static std::string DayText(int day);

private:
    void ShowDayEndButton(bool show);
};
