// Script reports of the front end: the time scale, the screen on top and the player's options.
#include "app/reports/SubsystemReports.h"

#include "core/EffectsManager.h"
#include "frontend/GameOptions.h"
#include "frontend/PauseMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Scene.h"

// Appends three argument-free entries to the caller's list, each with a lambda that captures
// nothing and reads the live state when it is asked. The time scale comes straight from the
// scene's clock, the screen from the pause menu found in the scene, and the options from a static
// instance that does not depend on the scene passed in. When the menu or the options are missing,
// the lambda fills the error string and returns null JSON.
void AddFrontEndReports(std::vector<ScriptReport>& r)
{
    r.push_back({"timeScale", 0, "timeScale", [](Scene& scene, auto&, std::string&) -> nlohmann::json {
                     return scene.clock.timeScale;
                 }});
    r.push_back({"screen", 0, "screen", [](Scene& scene, auto&, std::string& e) -> nlohmann::json {
                     PauseMenu* menu = scene.FindObjectOfType<PauseMenu>();
                     if (!menu)
                     {
                         e = "the scene has no front end";
                         return nlohmann::json();
                     }
                     return menu->Screen();
                 }});
    r.push_back({"options", 0, "options", [](Scene& scene, auto&, std::string& e) -> nlohmann::json {
                     GameOptions* o = GameOptions::instance.Get();
                     if (!o)
                     {
                         e = "there are no options";
                         return nlohmann::json();
                     }
                     // Both start as null JSON and become objects on the first insertion, so an
                     // empty action list would report null for each.
                     nlohmann::ordered_json keys, pad;
                     for (const RebindableAction& a : GameOptions::Actions())
                     {
                         keys[a.label] = std::string(EnumName(o->KeyOf(a.label)));
                         const ControllerButton b = o->PadButtonOf(a.label);
                         // Count serves as the mark for an action without a pad button and is
                         // reported as null. Both branches are wrapped in nlohmann::json because
                         // the conditional needs one common type.
                         pad[a.label] = b == ControllerButton::Count ? nlohmann::json() : nlohmann::json(std::string(EnumName(b)));
                     }
                     nlohmann::ordered_json j{{"fieldOfView", o->fieldOfView}, {"headBob", o->headBob},
                                              {"sprint", o->sprintToggle ? "toggle" : "hold"},
                                              {"lookSpeed", o->lookSpeed}, {"invertLook", o->invertLook}};
                     // The volume and vibration keys exist only when the scene has an effects
                     // manager. A missing audio source gives 0, the same value as a source turned
                     // fully down.
                     if (EffectsManager* fx = scene.FindObjectOfType<EffectsManager>())
                     {
                         j["musicVolume"] = fx->musicSource1 ? fx->musicSource1->volume() : 0.0f;
                         j["sfxVolume"] = fx->effectsSource ? fx->effectsSource->volume() : 0.0f;
                         j["vibration"] = fx->isVibration;
                     }
                     j["keys"] = keys;
                     j["controller"] = pad;
                     return j;
                 }});
}
