// Script reports of the game core: cash and shop state, the alert banner, context buttons, sound and vibration.
#include "app/reports/SubsystemReports.h"

#include "core/AlertMessage.h"
#include "core/EffectsManager.h"
#include "core/GameManager.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/VibrationRecorder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace
{
// Returns null and fills err if there is no instance. Callers then only need to return a null
// value, because the report command takes the text as the sign of failure.
GameManager* Game(std::string& err)
{
    GameManager* g = GameManager::instance.Get();
    if (!g) err = "the game manager has not started yet";
    return g;
}

// Searches the scene on each call instead of keeping a pointer, so a report can't hold on to a
// banner from an earlier scene. Callers must test for null.
AlertMessage* Alert(Scene& s, std::string& e)
{
    AlertMessage* a = s.FindObjectOfType<AlertMessage>(true);
    if (!a) e = "there is no alert banner";
    return a;
}

// Follows the same contract as Alert: null comes with a text in e, and a found manager leaves e
// untouched.
EffectsManager* Effects(Scene& s, std::string& e)
{
    EffectsManager* m = s.FindObjectOfType<EffectsManager>(true);
    if (!m) e = "there is no effects manager";
    return m;
}
}

void AddCoreReports(std::vector<ScriptReport>& r)
{
    r.push_back({"cash", 0, "cash", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     // The manager comes from its static instance, so the scene argument isn't
                     // needed. The null test matters because this report can be asked for before
                     // the manager exists.
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->playerCash) : nlohmann::json();
                 }});
    r.push_back({"storeOpen", 0, "storeOpen", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->isStoreOpen) : nlohmann::json();
                 }});
    r.push_back({"firstOpen", 0, "firstOpen", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->firstOpen) : nlohmann::json();
                 }});
    r.push_back({"alertText", 0, "alertText", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* a = Alert(s, e);
                     // Both branches are wrapped in nlohmann::json because the conditional
                     // operator needs a common type for the text and the null value.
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
                     if (!ui)
                     {
                         e = "the UI manager has not started yet";
                         return nlohmann::json();
                     }
                     // Starting from an explicit array makes the report an empty list, not null,
                     // when no button is shown.
                     nlohmann::json shown = nlohmann::json::array();
                     // The position in the list is also the UIButtons value, so the list must keep
                     // the order of the enum for the names to be right. Empty slots and buttons
                     // hidden by themselves or by a parent are left out.
                     for (size_t i = 0; i < ui->buttons.size(); ++i)
                         if (Button* b = ui->buttons[i].Get(); b && b->gameObject().activeInHierarchy())
                             shown.push_back(EnumName(static_cast<UIButtons>(i)));
                     return shown;
                 }});
    r.push_back({"vibrations", 0, "vibrations", [](Scene&, auto&, std::string&) -> nlohmann::json {
                     // The recorder is global and belongs to no scene, so this report has no
                     // failure case.
                     const auto& rec = VibrationRecorder::Global();
                     return nlohmann::ordered_json{{"count", rec.count()}, {"durations", rec.durations()}};
                 }});
    r.push_back({"soundsPlayed", 0, "soundsPlayed", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     // Effects has already written the reason into e, so the null value is enough.
                     if (!m) return nlohmann::json();
                     nlohmann::json names = nlohmann::json::array();
                     // Names are added one for one in the order PlayedEffects gives them, so an
                     // effect listed twice there appears twice here.
                     for (SoundEffects fx : m->PlayedEffects()) names.push_back(EnumName(fx));
                     return names;
                 }});
    r.push_back({"musicVolume", 0, "musicVolume", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     // There are two ways to get null. A missing manager also sets e and fails the
                     // command, while a manager without a music source leaves e empty, so the
                     // report succeeds with a null value.
                     return m && m->musicSource1 ? nlohmann::json(m->musicSource1->volume()) : nlohmann::json();
                 }});
    r.push_back({"sfxVolume", 0, "sfxVolume", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = Effects(s, e);
                     // A missing effects source gives null without an error, just as for the
                     // music.
                     return m && m->effectsSource ? nlohmann::json(m->effectsSource->volume()) : nlohmann::json();
                 }});
}
