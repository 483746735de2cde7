#pragma once
#include <string>

#include "scene/CoreScene.h"

class Scene;
class SceneObject;
class TutorialManager;
class TutorialMessage;
class TutorialWaypoint;

/// Builds the tutorial's screens and its manager into a scene. Call it while
/// the scene is loading, after CoreScene::Build.
///
/// Objects under the canvas `ui` (paths assume it is the root "UI"):
///   "UI/Tutorial/Message" (+ "/Text", inactive)     the tutorial banner
///   "UI/Tutorial/Waypoint" with "Arrow" (inactive)  the tutorial arrow
///   "UI/Tutorial/WelcomeScreen", "UI/Tutorial/ExitPanel" (inactive) the first and last steps' screens
/// Manager (inactive until the sequencer switches it on): "Managers/TutorialManager".
/// The steps come from `tutorialFile` (empty: assets/tutorial.json); a faulty
/// file (including a named step out of its place, TutorialStepNames) is an
/// error line per fault, no steps and `error` set: the world refuses to
/// start. Wires the game manager's sign guard (only at TutorialStep::OpenShop).
/// The tutorial's four place fields are left for the builders of those objects to wire.
class TutorialScene
{
public:
    struct Objects
    {
        TutorialMessage* tutorialMessage = nullptr;
        TutorialWaypoint* tutorialWaypoint = nullptr;
        TutorialManager* tutorial = nullptr;
        std::string error;  ///< the first fault of the tutorial file; empty when it was read whole
    };

    /// Creates the objects above under `ui` and the manager under the core's "Managers".
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui,
                         const std::string& tutorialFile = "");
};
