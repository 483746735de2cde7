#pragma once
#include <string>
#include <vector>

#include "app/Script.h"

/// The one registry of script commands and reports: it asks each part of the
/// program for its own (app/commands/*, app/reports/*), in a fixed order.
/// A new subsystem adds its file there and its line in ScriptRegistry.cpp.
class ScriptRegistry
{
public:
    /// Every command, built once.
    static const std::vector<ScriptCommand>& Commands();
    /// Every report, built once.
    static const std::vector<ScriptReport>& Reports();
    /// The text `--help-script` prints: each command's and report's usage, one per line.
    static std::string HelpText();
};
