#pragma once
#include <vector>

#include "app/Script.h"

// Each part of the program adds its own script commands; ScriptRegistry lists them all.

/// Commands of the run itself: time, pause, hub raises, reports, screenshots, quitting: wait, pause, resume, raise, report, screenshot, quit.
void AddFlowCommands(std::vector<ScriptCommand>& commands);

/// Commands of input as a player gives it: presses, keys, axes, buttons, sliders: click, use, slider, key, axis, button.
void AddInputCommands(std::vector<ScriptCommand>& commands);

/// Commands of the player steered through look and stick input: look, walk.
void AddPlayerCommands(std::vector<ScriptCommand>& commands);

/// Commands of advertising: closing the full-screen ad on screen through its close control: closeAd.
void AddAdsCommands(std::vector<ScriptCommand>& commands);

/// Commands of the delivery vehicles: the autopilot along the roads: drive.
void AddVehicleCommands(std::vector<ScriptCommand>& commands);
/// The front end: the pause panel opened and closed.
void AddFrontEndCommands(std::vector<ScriptCommand>& commands);
