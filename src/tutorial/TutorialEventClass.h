#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// One authored tutorial step. The manager begins it by showing its message
/// and arrow and invoking its event list; another component ends it by
/// raising generateTutorialStep once the player has done what it asks.
struct TutorialEventClass
{
    std::string tutorialName;         ///< the step's name; a named step's must match TutorialStepNames
    int tutorialStep = 0;             ///< overwritten with the record's position when the queue is built
    bool turnOnMessage = false;       ///< show the message banner with tutorialDescription
    bool hasWaypoint = false;         ///< point the arrow at waypointTarget
    glm::vec3 waypointOffset{0.0f};   ///< added to the target's world position (metres)
    Ref<SceneObject> waypointTarget;  ///< what the arrow points at (its transform)
    /// Where to find the target when waypointTarget is not wired: an object
    /// path ("Shop/Sign"), or "@newBox", "@shelf", "@bikePosition",
    /// "@bikeStoragePosition", "@starterCarton" for the manager's own place fields. Resolved
    /// when the step begins; a target that does not exist then is skipped.
    std::string waypointTargetPath;
    std::string tutorialDescription;  ///< the step's message text
    EventList<> tutorialEvent;        ///< invoked when the step begins
};
