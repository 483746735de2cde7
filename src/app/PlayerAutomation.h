#pragma once
#include <memory>
#include <string>

#include "app/Script.h"

class SceneObject;

/// The automation commands that steer the player through real look and
/// stick input: `look PATH` turns the view until its centre is on the object,
/// `walk PATH` walks until the object is within reach.
std::unique_ptr<RunningCommand> StartLook(const std::string& path);
std::unique_ptr<RunningCommand> StartWalk(const std::string& path);
/// `look` at one object rather than the first at a path: one of the pieces on
/// a shelf level, which all bear their product's name.
std::unique_ptr<RunningCommand> StartLookAt(SceneObject& target);
