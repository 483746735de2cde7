/*
 * Fills two lists by passing a vector through the Add functions of the subsystems, then hands both
 * out by const reference. Each list lives in a function-local static, so it is built on the first
 * call and kept from then on. HelpText walks the same two lists, so the printed help follows their
 * contents and order.
 */
#include "app/ScriptRegistry.h"

#include "app/commands/SubsystemCommands.h"
#include "app/reports/SubsystemReports.h"

const std::vector<ScriptCommand>& ScriptRegistry::Commands()
{
    // The lambda runs once, even if threads race to the first call. The order of the Add calls
    // becomes the list order.
    static const std::vector<ScriptCommand> commands = [] {
        std::vector<ScriptCommand> c;
        AddFlowCommands(c);
        AddInputCommands(c);
        AddPlayerCommands(c);
        AddVehicleCommands(c);
        AddAdsCommands(c);
        AddFrontEndCommands(c);
        return c;
    }();
    return commands;
}

const std::vector<ScriptReport>& ScriptRegistry::Reports()
{
    static const std::vector<ScriptReport> reports = [] {
        std::vector<ScriptReport> r;
        AddSceneReports(r);
        AddCoreReports(r);
        AddPlayerReports(r);
        AddInteractionReports(r);
        AddStockReports(r);
        AddShopReports(r);
        AddFurnitureReports(r);
        AddTutorialReports(r);
        AddDayReports(r);
        AddAdsReports(r);
        AddOrderReports(r);
        AddVehicleReports(r);
        AddPoolsReports(r);
        AddAccessoryReports(r);
        AddFrontEndReports(r);
        return r;
    }();
    return reports;
}

std::string ScriptRegistry::HelpText()
{
    std::string text = "Script commands (one per line; # starts a comment):\n";
    for (const ScriptCommand& c : Commands()) text += "  " + c.usage + "\n";
    text += "\nReports (report NAME [ARGS...] writes the value to the trace):\n";
    for (const ScriptReport& r : Reports()) text += "  " + r.usage + "\n";
    return text;
}
