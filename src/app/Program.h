#pragma once
#include "app/Options.h"

/// Runs the game with these options; returns the process exit code
/// (0 normal end, 1 a script command failed, 2 bad input).
int RunProgram(const Options& options);
