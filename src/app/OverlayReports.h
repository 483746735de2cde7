#pragma once
#include <vector>

#include "app/Script.h"

/// Adds the overlay's reports: alertText, alertShown, contextButtons,
/// tutorialStep, tutorialOver, vibrations, soundsPlayed, musicVolume,
/// sfxVolume and stats.
void AddOverlayReports(std::vector<ReportSpec>& reports);
