#pragma once
#include <vector>

#include "scene/CoreScene.h"

class AlertMessage;
class Button;
class EffectsManager;
class Scene;
class SceneObject;
class Slider;

/// Builds the game core's screen pieces and its effects manager into a
/// scene, wired to each other and to the UI manager. Call it while the scene
/// is loading, after CoreScene::Build.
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
/// Manager (inactive until the sequencer switches it on):
///   "Managers/EffectsManager" with the sources "Music1", "Music2", "Effects"
/// The effects manager's bike and van sources are left for the builders of
/// those objects to wire. Draw order is the canvas layers' (scene/CanvasLayers.h).
class OverlayScene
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
        EffectsManager* effects = nullptr;
    };

    /// Creates the objects above under `ui` and the manager under the core's "Managers".
    static Objects Build(Scene& scene, const CoreScene::Objects& core, SceneObject& ui);

    /// Local heights (reference pixels, from the canvas top edge) of the alert banner's pivot;
    /// shown, it hangs just under the top bar (cash, day and time stay readable).
    static constexpr float alertShownY = -124.0f;
    static constexpr float alertHiddenY = 140.0f;
};
