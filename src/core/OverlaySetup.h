#pragma once
#include <string>
#include <vector>

#include "core/CoreSetup.h"

class AlertMessage;
class Button;
class DayStatsManager;
class EffectsManager;
class Scene;
class SceneObject;
class Slider;
class Text;
class TutorialManager;
class TutorialMessage;
class TutorialWaypoint;

/// Builds the overlay's screen pieces and its three managers into a scene,
/// wired to each other and to the UI manager, for the world builder. Call it
/// while the scene is loading, after CoreSetup::Build (and after any manager
/// that starts before the day statistics); the managers join the start-up
/// order in this order: day statistics, tutorial, effects.
///
/// Objects under the canvas `ui` (paths assume it is the root "UI"):
///   "UI/Alert" (+ "/Text")                         the alert banner (AlertMessage)
///   "UI/ItemDescription" with "Icon", "Name", "Quantity"  faded by its canvas group
///   "UI/ContextButtons/Use", ".../OpenBox", ".../CloseBox", ".../ClockwiseTurn",
///   ".../AnticlockwiseTurn", ".../PlaceFurniture", ".../VehicleAction"
///                                                  one per UIButtons member, in order,
///                                                  each with a "Label" (the vehicle
///                                                  action's label is vehicleActionText)
///   "UI/Options" (inactive) with "MusicVolume", "EffectsVolume" (sliders with
///   "Fill" and "Handle"), "Vibration" (the switch) and "Close"
///   "UI/Tutorial/Message" (+ "/Text", inactive)     the tutorial banner
///   "UI/Tutorial/Waypoint" with "Arrow" (inactive)  the tutorial arrow
///   "UI/DayStats" (inactive) with "Customers", "Income", "Supplies", "Others",
///   "Profit", "Balance", each holding a "Value" label
/// Managers (inactive until the sequencer switches them on):
///   "Managers/DayStatsManager", "Managers/TutorialManager",
///   "Managers/EffectsManager" with the sources "Music1", "Music2", "Effects"
/// The tutorial steps come from `tutorialFile` (empty: assets/tutorial.json);
/// a faulty file is an error line per fault and no steps. The tutorial's four
/// place fields and the effects manager's bike and van sources are left for
/// the builders of those objects to wire.
class OverlaySetup
{
public:
    struct Objects
    {
        AlertMessage* alert = nullptr;
        SceneObject* itemDescription = nullptr;
        std::vector<Button*> contextButtons;  ///< in UIButtons order
        SceneObject* options = nullptr;
        Slider* musicSlider = nullptr;
        Slider* effectsSlider = nullptr;
        Button* vibrationSwitch = nullptr;
        TutorialMessage* tutorialMessage = nullptr;
        TutorialWaypoint* tutorialWaypoint = nullptr;
        SceneObject* dayStatsPanel = nullptr;
        DayStatsManager* dayStats = nullptr;
        TutorialManager* tutorial = nullptr;
        EffectsManager* effects = nullptr;
    };

    /// Creates the objects above under `ui` and the managers under the core's "Managers".
    static Objects Build(Scene& scene, const CoreSetup::Objects& core, SceneObject& ui,
                         const std::string& tutorialFile = "");

    /// Local heights (reference pixels, from the canvas top edge) of the alert banner's pivot;
    /// shown, it hangs just under the top bar (cash, day and time stay readable).
    static constexpr float alertShownY = -124.0f;
    static constexpr float alertHiddenY = 140.0f;
};
