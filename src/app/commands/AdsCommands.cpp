// Script commands of advertising.
#include "app/commands/SubsystemCommands.h"

#include "app/commands/CommandHelpers.h"
#include "platform/ads/AdService.h"
#include "platform/ui/UIEventSystem.h"

using namespace CommandHelpers;

// The lambda given to Now runs when the command ticks, so the ad state is read in that frame and
// not when the script line is made into a command. Each refusal fills ctx.failure before returning
// false, which Immediate turns into Failed.
void AddAdsCommands(std::vector<ScriptCommand>& c)
{
    // Presses the close control of the full-screen ad on screen, as a player would.
    c.push_back({"closeAd", 0, 0, "closeAd", nullptr, [](ScriptContext&, const ScriptLine&) {
                     return Now([](ScriptContext& ctx) {
                         AdNetwork& network = AdService::Of(ctx.scene).network();
                         if (!network.OnScreen())
                         {
                             ctx.failure = "no full-screen ad is on screen";
                             return false;
                         }
                         SceneObject* close = network.CloseControl();
                         // An ad can be on screen while it has no close control yet. The command
                         // doesn't wait for one, so a script that comes too early fails here.
                         if (!close)
                         {
                             ctx.failure = "the ad's close control has not appeared yet";
                             return false;
                         }
                         // ClickElement gets this text by address, and it is added to the failure
                         // message if the press is refused.
                         std::string why;
                         if (!ctx.scene.Service<UIEventSystem>().ClickElement(*close, &why))
                         {
                             ctx.failure = "cannot press the ad's close control: " + why;
                             return false;
                         }
                         return true;
                     });
                 }});
    c.back().recorded = true;  // a recording keeps it
}
