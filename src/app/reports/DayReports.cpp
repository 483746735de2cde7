// Script reports of the day: the clock, the end-of-day screen, the business figures and the day history.
#include "app/reports/SubsystemReports.h"

#include "core/DataManager.h"
#include "core/UIManager.h"
#include "day/DayManager.h"
#include "day/DayStatsManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace
{
// A missing object, an object without a Text and a label with no text all give an empty string, so
// a caller can't tell these cases apart.
std::string LabelText(Scene& scene, const std::string& path)
{
    SceneObject* o = scene.Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}
}

void AddDayReports(std::vector<ScriptReport>& r)
{
    r.push_back({"stats", 0, "stats", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     // The figures come from the manager's live fields and are numbers, unlike
                     // those of the figures report, which reads the labels on the end-of-day
                     // screen.
                     DayStatsManager* d = DayStatsManager::instance.Get();
                     if (!d)
                     {
                         e = "the day statistics manager has not started yet";
                         return nlohmann::json();
                     }
                     // The profit is asked of the manager at this moment and not worked out here,
                     // so the report follows whatever rule GetTotalProfit uses.
                     return nlohmann::ordered_json{{"satisfiedCustomers", d->satisfiedCustomers},
                                                   {"sessionIncome", d->sessionIncome},
                                                   {"suppliesCost", d->suppliesCost},
                                                   {"otherCost", d->otherCost},
                                                   {"totalProfit", d->GetTotalProfit()}};
                 }});
    r.push_back({"day", 0, "day", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DayManager* d = DayManager::instance.Get();
                     if (!d)
                     {
                         e = "the day manager has not started yet";
                         return nlohmann::json();
                     }
                     // Both texts stay empty if the UI manager or a label is missing. The report
                     // still succeeds then, because the clock itself belongs to the day manager.
                     std::string dayText, timeText;
                     if (UIManager* ui = UIManager::instance.Get())
                     {
                         if (Text* t = ui->dayText.Get()) dayText = t->text;
                         if (Text* t = ui->timeText.Get()) timeText = t->text;
                     }
                     // The counters and the label texts are given side by side, so a script can
                     // compare the time kept with the time displayed. The hours need timeOfDay to
                     // be read correctly, and any value other than PM is written as AM. The
                     // hoursLeft value is the present content of totalWorkDayHours.
                     return nlohmann::ordered_json{
                         {"number", d->currentDay},
                         {"hours", d->currentHours},
                         {"minutes", d->currentMinutes},
                         {"timeOfDay", d->currentTimeOfDay == DayManager::TimeOfDay::PM ? "PM" : "AM"},
                         {"hoursLeft", d->totalWorkDayHours},
                         {"running", d->startDayCounter},
                         {"over", d->isDayEnded},
                         {"dayText", dayText},
                         {"timeText", timeText},
                     };
                 }});
    r.push_back({"dayEndShown", 0, "dayEndShown", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     UIManager* ui = UIManager::instance.Get();
                     // A missing manager is the one case that fails; missing objects below are
                     // reported as not shown.
                     if (!ui)
                     {
                         e = "there is no UI manager";
                         return nlohmann::json();
                     }
                     SceneObject* button = ui->dayEndButton.Get();
                     SceneObject* screen = ui->dayEndLoading.Get();
                     // The null test comes first in each pair, so a missing object gives false and
                     // not null. Parents count too: a button that is on under a hidden parent is
                     // reported as false.
                     return nlohmann::ordered_json{{"button", button && button->activeInHierarchy()},
                                                   {"screen", screen && screen->activeInHierarchy()}};
                 }});
    r.push_back({"figures", 0, "figures", [](Scene& scene, auto&, std::string&) -> nlohmann::json {
                     // The shared start of the label paths, ending in a slash so that a name can
                     // be appended directly: with "Income/Value" it becomes
                     // "UI/DayEnd/DayStats/Income/Value". If the screen's objects are renamed or
                     // moved, the values turn into empty strings without an error, because
                     // LabelText doesn't report a missing label.
                     const std::string at = "UI/DayEnd/DayStats/";
                     return nlohmann::ordered_json{
                         {"customers", LabelText(scene, at + "Customers/Value")},
                         {"income", LabelText(scene, at + "Income/Value")},
                         {"supplies", LabelText(scene, at + "Supplies/Value")},
                         {"others", LabelText(scene, at + "Others/Value")},
                         {"profit", LabelText(scene, at + "Profit/Value")},
                         {"balance", LabelText(scene, at + "Balance/Value")},
                     };
                 }});
    r.push_back({"history", 0, "history", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DataManager* data = DataManager::instance.Get();
                     if (!data)
                     {
                         e = "the data manager has not started yet";
                         return nlohmann::json();
                     }
                     // Starting from an explicit array makes a history with no days an empty list
                     // instead of null, so a reader can count the entries in either case.
                     nlohmann::ordered_json days = nlohmann::ordered_json::array();
                     for (const DayRecord& d : data->dayHistory.days)
                         days.push_back(nlohmann::ordered_json{{"day", d.day},
                                                               {"customers", d.customers},
                                                               {"income", d.income},
                                                               {"suppliesCost", d.suppliesCost},
                                                               {"otherCost", d.otherCost},
                                                               {"profit", d.profit}});
                     // The days keep their stored order through this conversion to the declared
                     // return type.
                     return nlohmann::json(days);
                 }});
}
