#pragma once

class Scene;
class SceneObject;
class Text;
class Button;

/// The heads-up display: the canvas and everything on it that is not owned
/// by a manager's own builder.
///
/// Paths: "UI" (canvas), "UI/TopBar" with "Cash/Value", "Day/Value",
/// "Time/Value" and "DayEndButton"; "UI/Crosshair"; "UI/Objective";
/// "UI/PlayerControls" with "LookPad", "Stick" (knob "Stick/Knob") and
/// "Sprint"; "UI/PickupControls" with "Drop" and "Throw"; "UI/DriverControls"
/// with "Accelerate", "Brake", "Left", "Right"; "UI/ShopButton" (badge
/// "UI/ShopButton/Badge"); "UI/RotatePanel"; "UI/StorePanel" with
/// "UI/StorePanel/Close".
struct HudObjects
{
    SceneObject* canvas = nullptr;
    SceneObject* topBar = nullptr;
    Text* cashText = nullptr;
    Text* dayText = nullptr;
    Text* timeText = nullptr;
    SceneObject* dayEndButton = nullptr;
    SceneObject* playerControls = nullptr;
    SceneObject* pickupControls = nullptr;
    SceneObject* driverControls = nullptr;
    Button* dropButton = nullptr;
    Button* throwButton = nullptr;
    SceneObject* shopButton = nullptr;
    SceneObject* rotatePanel = nullptr;
    SceneObject* storePanel = nullptr;
    Button* storeClose = nullptr;
    SceneObject* objective = nullptr;
};

HudObjects BuildHud(Scene& scene);
