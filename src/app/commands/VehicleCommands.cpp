// Script commands of the delivery vehicles.
#include "app/DriveAutopilot.h"
#include "app/commands/SubsystemCommands.h"

void AddVehicleCommands(std::vector<ScriptCommand>& c)
{
    c.push_back({"drive", 1, 1, "drive PATH", nullptr,
                 [](ScriptContext&, const ScriptLine& l) { return StartDrive(l.args[0]); }});
}
