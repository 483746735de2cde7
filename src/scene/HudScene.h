#pragma once

class Scene;
class SceneObject;
class Text;
class Button;
class UIManager;

/// The heads-up display: the canvas and everything on it that is not built
/// by another subsystem's builder. Draw order is the canvas layers' (scene/CanvasLayers.h).
///
/// Paths: "UI" (canvas), "UI/TopBar" with "Cash/Value", "Day/Value",
/// "Time/Value" and "DayEndButton"; "UI/Crosshair"; "UI/Objective";
/// "UI/PlayerControls" with "LookPad", "Stick" (knob "Stick/Knob") and
/// "Sprint"; "UI/PickupControls" with "Drop" and "Throw"; "UI/DriverControls"
/// with "Accelerate", "Brake", "Left", "Right"; "UI/ShopButton" (badge
/// "UI/ShopButton/Badge"); "UI/RotatePanel"; "UI/StorePanel" with
/// "UI/StorePanel/Close".
class HudScene
{
public:
    /// What the HUD's other users wire; the UI manager's fields are set by Build itself.
    struct Objects
    {
        SceneObject* canvas = nullptr;
        Button* dropButton = nullptr;
        Button* throwButton = nullptr;
        Button* storeClose = nullptr;
    };

    /// Builds the canvas and the objects above, setting the UI manager's HUD fields
    /// (labels, panels, control sets, shop button, objective) to them.
    static Objects Build(Scene& scene, UIManager& manager);
};
