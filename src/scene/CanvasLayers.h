#pragma once
#include <array>
#include <string_view>

class SceneObject;

/// The screen's draw order: every top-level piece of the canvas "UI" with its
/// layer, bottom first. A later piece is drawn over (and takes presses before)
/// an earlier one. A builder that adds a top-level piece gives it a line here.
class CanvasLayers
{
public:
    enum class Layer
    {
        Controls,  ///< the touch controls: under everything, so the look pad never covers a button
        Hud,       ///< the top bar, the shop button, crosshair, objective, turn panel
        Prompts,   ///< what the player looks at: item description, context buttons
        Menus,     ///< the shop computer's screen, over the HUD and the context buttons
        Tutorial,  ///< the tutorial's banner, arrow and screens, over the menus
        Dialogs,   ///< the end-of-day screen, and over it the pause panel, options and the quit panel
        FrontEnd,  ///< the start panel and the loading screen over it, covering the whole game
        Alert,     ///< the alert banner, over everything
    };

    struct Entry
    {
        std::string_view name;  ///< the child's name under "UI"
        Layer layer;
    };

    /// In draw order (layers ascending; within a layer, the order shown).
    static constexpr std::array<Entry, 24> entries{{
        {"PlayerControls", Layer::Controls},
        {"PickupControls", Layer::Controls},
        {"DriverControls", Layer::Controls},
        {"TopBar", Layer::Hud},
        {"ShopButton", Layer::Hud},
        {"PauseButton", Layer::Hud},
        {"Crosshair", Layer::Hud},
        {"Objective", Layer::Hud},
        {"RotatePanel", Layer::Hud},
        {"AdCountdown", Layer::Hud},
        {"OrderMessage", Layer::Hud},
        {"OrderAlert", Layer::Hud},
        {"Markers", Layer::Hud},
        {"ItemDescription", Layer::Prompts},
        {"ContextButtons", Layer::Prompts},
        {"StorePanel", Layer::Menus},
        {"Tutorial", Layer::Tutorial},
        {"DayEnd", Layer::Dialogs},
        {"PausePanel", Layer::Dialogs},
        {"Options", Layer::Dialogs},
        {"QuitPanel", Layer::Dialogs},
        {"StartPanel", Layer::FrontEnd},
        {"Loading", Layer::FrontEnd},
        {"Alert", Layer::Alert},
    }};

    /// The draw position of a top-level piece, or -1 when the table has no line for it.
    static int IndexOf(std::string_view name);
    /// Puts the canvas's children in table order; a child without a line is
    /// an error line naming it and is drawn over the listed ones.
    static void Apply(SceneObject& canvas);
};
