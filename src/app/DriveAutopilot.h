#pragma once
#include <memory>
#include <string>

#include "app/Script.h"

/// `drive PATH`: steers the boarded vehicle through the driving input (the
/// named buttons "Accelerate", "Decelerate", "TurnLeft", "TurnRight",
/// "Brake") along the road graph of assets/vehicles.json to the object at
/// PATH, and stops it at rest inside the object's trigger volume. Fails when
/// no vehicle is being driven, when the object is missing, or when the
/// vehicle makes no headway for a while (stuck).
std::unique_ptr<RunningCommand> StartDrive(const std::string& path);
