// Script commands of the player steered through look and stick input.
#include "app/commands/SubsystemCommands.h"

#include <cmath>

#include "app/PlayerAutomation.h"
#include "app/commands/CommandHelpers.h"

using namespace CommandHelpers;

void AddPlayerCommands(std::vector<ScriptCommand>& c)
{
    c.push_back({"look", 1, 1, "look PATH", nullptr,
                 [](ScriptContext&, const ScriptLine& l) { return StartLook(l.args[0]); }});
    c.push_back({"walk", 1, 1, "walk PATH", nullptr,
                 [](ScriptContext&, const ScriptLine& l) { return StartWalk(l.args[0]); }});
}
