// Script commands of input as a player gives it: presses, keys, axes, buttons, sliders.
#include "app/commands/SubsystemCommands.h"

#include <cmath>

#include "app/commands/CommandHelpers.h"
#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"

using namespace CommandHelpers;

// The argument checks receive only texts and no scene, so they can judge spelling and numbers but
// not whether an object exists. Paths and buttons are therefore looked up when the command ticks.
// Setting recorded through c.back() works on the entry just added, so it must directly follow its
// own push_back.
void AddInputCommands(std::vector<ScriptCommand>& c)
{
    c.push_back({"click", 1, 1, "click PATH", nullptr, [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         SceneObject* o = ctx.scene.Find(l.args[0]);
                         // A wrong path and a refused press give different messages, so the
                         // script's author can tell a misspelt path from an object that can't be
                         // pressed now.
                         if (!o)
                         {
                             ctx.failure = "no object at '" + l.args[0] + "'";
                             return false;
                         }
                         std::string why;
                         if (!ctx.scene.Service<UIEventSystem>().ClickElement(*o, &why))
                         {
                             ctx.failure = "cannot press '" + l.args[0] + "': " + why;
                             return false;
                         }
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    // Presses the shown use button through the UI route, as a tap on it would.
    c.push_back({"use", 0, 0, "use", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         UIManager* ui = UIManager::instance.Get();
                         const auto index = static_cast<size_t>(UIButtons::UseButton);
                         // The enum value serves as the position in ui->buttons, so the order of
                         // that list must match UIButtons. The size is tested before the access,
                         // and a missing manager, a short list and an empty slot all end as a null
                         // button.
                         Button* b = ui && index < ui->buttons.size() ? ui->buttons[index].Get() : nullptr;
                         if (!b)
                         {
                             ctx.failure = "there is no use button";
                             return false;
                         }
                         // The test takes in the parents as well, so a button that is switched on
                         // under a hidden parent counts as hidden. Testing it before the press
                         // gives a clearer message than a refused click.
                         if (!b->gameObject().activeInHierarchy())
                         {
                             ctx.failure = "the use button is hidden (nothing usable is in view)";
                             return false;
                         }
                         std::string why;
                         if (!ctx.scene.Service<UIEventSystem>().ClickElement(b->gameObject(), &why))
                         {
                             ctx.failure = "cannot press the use button: " + why;
                             return false;
                         }
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    c.push_back({"slider", 2, 2, "slider PATH VALUE",
                 [](const std::vector<std::string>& a) -> std::string {
                     double d;
                     // Only whether the text can be read matters here; the number is thrown away
                     // and parsed again when the command runs. Negative values pass, unlike in
                     // wait.
                     return EventHub::ParseFloat(a[1], d) ? "" : "VALUE must be a number, got '" + a[1] + "'";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         SceneObject* o = ctx.scene.Find(l.args[0]);
                         Slider* slider = o ? o->GetComponent<Slider>() : nullptr;
                         // A slider is found only if the object exists, so the second test never
                         // touches a null object. A missing object, one without a Slider and a
                         // hidden one share the same message.
                         if (!slider || !o->activeInHierarchy())
                         {
                             ctx.failure = "no active slider at '" + l.args[0] + "'";
                             return false;
                         }
                         double v = 0;
                         EventHub::ParseFloat(l.args[1], v);
                         // The value goes straight to the component instead of through a simulated
                         // drag, so the UI event system plays no part. No range is checked here.
                         slider->SetValue(static_cast<float>(v));
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
    c.push_back({"key", 2, 2, "key KEY down|up|tap",
                 [](const std::vector<std::string>& a) -> std::string {
                     // ParseKey gives an empty result for an unknown name. The command
                     // dereferences that result untested, so it depends on this check.
                     if (!ScriptedInput::ParseKey(a[0])) return "unknown key '" + a[0] + "'";
                     if (a[1] != "down" && a[1] != "up" && a[1] != "tap") return "usage: key KEY down|up|tap";
                     return "";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         ScriptedInput in(ctx.scene);
                         KeyCode k = *ScriptedInput::ParseKey(l.args[0]);
                         // The check has left just three words, so once "tap" is handled, a
                         // comparison with "down" is enough: "down" passes true and "up" passes
                         // false.
                         if (l.args[1] == "tap")
                             in.TapKey(k);
                         else
                             in.Key(k, l.args[1] == "down");
                         return true;
                     });
                 }});
    c.push_back({"axis", 2, 2, "axis NAME VALUE",
                 [](const std::vector<std::string>& a) -> std::string {
                     double d;
                     // The value is checked to be a number but isn't limited to a range, and the
                     // axis name isn't checked at all.
                     return EventHub::ParseFloat(a[1], d) ? "" : "VALUE must be a number, got '" + a[1] + "'";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         double v = 0;
                         EventHub::ParseFloat(l.args[1], v);
                         ScriptedInput(ctx.scene).SetAxis(l.args[0], static_cast<float>(v));
                         return true;
                     });
                 }});
    c.push_back({"button", 2, 2, "button NAME down|up",
                 [](const std::vector<std::string>& a) -> std::string {
                     // Just the second argument is checked; the button name reaches SetButton as
                     // written in the script.
                     return (a[1] == "down" || a[1] == "up") ? "" : "usage: button NAME down|up";
                 },
                 [](ScriptContext&, const ScriptLine& l) {
                     return Now([l](ScriptContext& ctx) {
                         // Any word but "down" would count as a release, which is sound because
                         // the check admits only "down" and "up".
                         ScriptedInput(ctx.scene).SetButton(l.args[0], l.args[1] == "down");
                         return true;
                     });
                 }});
}
