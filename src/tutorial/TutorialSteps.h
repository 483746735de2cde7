#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tutorial/TutorialEventClass.h"

class Scene;

/// The authored tutorial steps, read from a JSON file (assets/tutorial.json):
///
///   { "steps": [ { "tutorialName": "...", "turnOnMessage": true,
///                  "tutorialDescription": "...", "hasWaypoint": true,
///                  "waypointTarget": "Shop/Sign" | "@shelf", "waypointOffset": [x, y, z],
///                  "activate": ["path", ...], "deactivate": ["path", ...] }, ... ] }
///
/// "tutorialName", "turnOnMessage", "hasWaypoint" and "tutorialDescription"
/// are required; a step with a message needs a description and a step with
/// an arrow needs a target. "activate" and "deactivate" become the step's
/// event list: when the step begins, each listed object that exists then is
/// switched on or off (objects made later are found by path at that moment).
/// Any fault is an error "<file>: <field>: <what is wrong>" and no steps.
class TutorialSteps
{
public:
    /// The file shipped with the game (the source tree's assets/tutorial.json).
    static std::string DefaultFile();
    /// Reads the steps of `path` for `scene` and checks that each named step
    /// (TutorialStepNames) is at its number; empty with errors on any fault.
    static std::vector<std::shared_ptr<TutorialEventClass>> Load(const std::string& path, Scene& scene,
                                                                 std::vector<std::string>& errors);
    /// Reads steps from JSON text; `fileName` names the source in errors.
    static std::vector<std::shared_ptr<TutorialEventClass>> Parse(const std::string& text, const std::string& fileName,
                                                                  Scene& scene, std::vector<std::string>& errors);
};
