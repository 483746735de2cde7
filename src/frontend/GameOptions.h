#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputCodes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class FPS_CameraMagic;
class FPS_CameraSetup;
class FPS_Movement;
class Text;

/// One action a player can rebind: a named button or one direction of a
/// named axis of the key table, with one key and one controller button.
struct RebindableAction
{
    std::string label;  ///< shown on the options screen and used in the stored keys
    std::string name;   ///< the key table's button or axis
    float sign = 1.0f;  ///< which direction of an axis (buttons: 1)
    std::string section = "Walking";  ///< the options screen's group: "Walking", "Driving" or "Van"
};

/// The player's comfort settings beyond the effects manager's volumes and
/// vibration: field of view, head-bob, sprint held or toggled, look speed and
/// inversion, and the key and controller button of every rebindable action.
/// They are kept in the stored settings ("Options.FieldOfView",
/// "Options.HeadBob", "Options.SprintToggle", "Options.LookSpeed",
/// "Options.InvertLook", "Keys.<action>", "Pad.<action>"), read at creation
/// and written and applied at once on every change.
class GameOptions : public Component
{
public:
    /// The live settings, or empty.
    static inline Ref<GameOptions> instance;

    // The settings (applied to the player and the key table by Apply).
    int fieldOfView = 60;         ///< walking field of view, degrees (kMinFov..kMaxFov)
    bool headBob = true;
    bool sprintToggle = false;    ///< sprint switched by presses rather than held
    int lookSpeed = 100;          ///< percent of the authored look sensitivity (kMinLook..kMaxLook)
    bool invertLook = false;

    static constexpr int kMinFov = 50, kMaxFov = 100;
    static constexpr int kMinLook = 25, kMaxLook = 300;

    // Scene references and the authored values the settings scale.
    Ref<FPS_CameraMagic> cameraMagic;
    Ref<FPS_CameraSetup> cameraSetup;
    Ref<FPS_Movement> movement;
    float authoredSensitivity = 1.0f;  ///< the look sensitivity at 100 %
    float sprintWidening = 10.0f;      ///< sprint field of view minus the walking one, degrees
    /// On-screen key hints kept in step with the bindings: the key table's name and the hint's text.
    std::vector<std::pair<std::string, Ref<Text>>> keyHints;

    /// The actions of the rebinding list, in screen order, grouped by section.
    static const std::vector<RebindableAction>& Actions();
    /// The sections of the rebinding list, in screen order.
    static const std::vector<std::string>& Sections();

    /// Registers, reads the stored settings (the authored values where none is stored) and applies them.
    void OnCreate() override;
    void OnDestroy() override;

    /// Setters used by the options screen: each clamps, stores, and applies at once.
    void SetFieldOfView(int degrees);
    void SetHeadBob(bool on);
    void SetSprintToggle(bool on);
    void SetLookSpeed(int percent);
    void SetInvertLook(bool on);
    /// Binds the action's key (KeyCode::None leaves it without one).
    void SetKey(const std::string& action, KeyCode key);
    /// Binds the action's controller button.
    void SetPadButton(const std::string& action, ControllerButton button);
    /// The action's key and controller button in the key table now (None / Count when it has none).
    KeyCode KeyOf(const std::string& action) const;
    ControllerButton PadButtonOf(const std::string& action) const;

    /// Reads every setting from the stored settings, then applies them.
    void Load();
    /// Puts the settings into the player's components and the scene's key table.
    void Apply();

private:
    void Store(const std::string& key, int value);
};
