// Reports of the overlay: the alert banner, context buttons, tutorial, sound, vibration and the day figures.
#include "app/OverlayReports.h"

#include "core/AlertMessage.h"
#include "core/EffectsManager.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "day/DayStatsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/VibrationRecorder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialManager.h"

namespace
{
// Looks the banner up anew on each call. A null return comes with the reason in `e`, and `e` is
// left alone on success, so a report can turn the null straight into empty JSON.
AlertMessage* Alert(Scene& s, std::string& e)
{
    AlertMessage* a = s.FindObjectOfType<AlertMessage>(true);
    if (!a) e = "there is no alert banner";
    return a;
}

// Works like Alert, for the reports on sounds and volumes.
EffectsManager* Effects(Scene& s, std::string& e)
{
    EffectsManager* m = s.FindObjectOfType<EffectsManager>(true);
    if (!m) e = "there is no effects manager";
    return m;
}

// Needs no scene, because the manager is reached through its static `instance`; that yields null
// while there is no manager.
TutorialManager* Tutorial(std::string& e)
{
    TutorialManager* t = TutorialManager::instance.Get();
    if (!t) e = "there is no tutorial manager";
    return t;
}
}

// Appends to `r` and keeps the entries already there. The functions look their objects up when a
// report is asked for, not now, so this can run before those objects exist, and no pointer is held
// from one report to the next. When the lookup of a manager or the banner fails, the result is
// null JSON and `e` tells why.
void AddOverlayReports(std::vector<ReportSpec>& r)
{
    r.push_back({"alertText", 0, "alertText", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* a = Alert(s, e);
                     return a ? nlohmann::json(a->CurrentText()) : nlohmann::json();
                 }});
    r.push_back({"alertShown", 0, "alertShown", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* a = Alert(s, e);
                     // Shown once it is sliding in or waiting; not while hidden or sliding out.
                     return a ? nlohmann::json(a->Phase() == AlertPhase::SlidingIn || a->Phase() == AlertPhase::Shown)
                              : nlohmann::json();
                 }});
    r.push_back({"contextButtons", 0, "contextButtons", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     UIManager* ui = UIManager::instance.Get();
                     // Checked on each request, since a script may ask before the manager is
                     // there.
                     if (!ui)
                     {
                         e = "the UI manager has not started yet";
                         return nlohmann::json();
                     }
                     // Starts as an array so that "no button showing" reads as [] and stays
                     // distinct from the null of a missing manager.
                     nlohmann::json shown = nlohmann::json::array();
                     // The position in `buttons` is taken as the UIButtons value, so the list must
                     // keep the enum's order. Empty slots are skipped without shifting the rest:
                     // with slot 1 empty and the buttons at 0 and 2 active, the names of values 0
                     // and 2 come out.
                     for (size_t i = 0; i < ui->buttons.size(); ++i)
                         if (Button* b = ui->buttons[i].Get(); b && b->gameObject().activeInHierarchy())
                             shown.push_back(EnumName(static_cast<UIButtons>(i)));
                     return shown;
                 }});
    r.push_back({"tutorialStep", 0, "tutorialStep", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     // Tutorial fills in `e` when it returns null, so no message is needed here.
                     auto* t = Tutorial(e);
                     return t ? nlohmann::json(t->currentTutorialStep) : nlohmann::json();
                 }});
    r.push_back({"tutorialOver", 0, "tutorialOver", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* t = Tutorial(e);
                     return t ? nlohmann::json(t->isTutorial) : nlohmann::json();
                 }});
    r.push_back({"vibrations", 0, "vibrations", [](Scene&, auto&, std::string&) -> nlohmann::json {
                     // The recorder is global, not part of the scene, so this report has no
                     // failure case: `e` stays unused.
                     const auto& rec = VibrationRecorder::Global();
                     return nlohmann::ordered_json{{"count", rec.count()}, {"durations", rec.durations()}};
                 }});
    r.push_back({"soundsPlayed", 0, "soundsPlayed", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     if (!m) return nlohmann::json();
                     // Names follow the order in which PlayedEffects yields them, and an effect
                     // listed twice is named twice. An empty list gives [], while null means there
                     // is no effects manager.
                     nlohmann::json names = nlohmann::json::array();
                     for (SoundEffects fx : m->PlayedEffects()) names.push_back(EnumName(fx));
                     return names;
                 }});
    r.push_back({"musicVolume", 0, "musicVolume", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     // The source is tested as well as the manager, because the manager can be
                     // there with no music source set.
                     return m && m->musicSource1 ? nlohmann::json(m->musicSource1->volume()) : nlohmann::json();
                 }});
    r.push_back({"sfxVolume", 0, "sfxVolume", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     // Same two tests as for the music, on the source that plays the effects.
                     return m && m->effectsSource ? nlohmann::json(m->effectsSource->volume()) : nlohmann::json();
                 }});
    r.push_back({"stats", 0, "stats", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DayStatsManager* d = DayStatsManager::instance.Get();
                     if (!d)
                     {
                         e = "the day statistics manager has not started yet";
                         return nlohmann::json();
                     }
                     // The first four figures are read from the manager's fields as they stand at
                     // the request. The profit goes through GetTotalProfit, so the way it is
                     // worked out stays in the manager and is not repeated here.
                     return nlohmann::ordered_json{{"satisfiedCustomers", d->satisfiedCustomers},
                                                   {"sessionIncome", d->sessionIncome},
                                                   {"suppliesCost", d->suppliesCost},
                                                   {"otherCost", d->otherCost},
                                                   {"totalProfit", d->GetTotalProfit()}};
                 }});
}
