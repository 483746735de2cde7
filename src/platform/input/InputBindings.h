#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"

class Input;
class Scene;
class TouchControls;

/// Which device reading feeds a binding.
enum class BindingSource
{
    Key,               ///< a key held: `scale`
    MouseButton,       ///< a mouse button held while the pointer is captured: `scale`
    MouseMotionX,      ///< mouse movement while captured: pixels × `scale`
    MouseMotionY,
    ControllerAxis,    ///< a controller axis past its dead zone × `scale` (× frame seconds when `perSecond`)
    ControllerButton,  ///< a controller button held: `scale`
};

/// One row of the mapping table: a named axis or button of the touch-control
/// package fed by one device reading.
struct InputBinding
{
    std::string name;
    bool isButton = false;     ///< a button (held while the source is active) or an axis (summed)
    BindingSource source = BindingSource::Key;
    int code = 0;              ///< the KeyCode, MouseButton, ControllerAxis or ControllerButton
    float scale = 1.0f;
    bool perSecond = false;    ///< a rate: multiplied by the frame time (controller look)
};

/// The desktop and controller side of the touch-control package: one table
/// of name ← device readings, applied at the start of every frame, plus the
/// pointer capture for mouse look (a click in the view captures the pointer,
/// Escape releases it, and so does a menu that opens over the middle of the
/// view; mouse motion and mouse buttons feed the named axes and buttons only
/// while captured).
///
/// Axes sum their rows; buttons are held while any row is active, and the
/// button's axis of the same name reads its strongest active row (1 for a key),
/// so a named button also has a raw value.
class InputBindings
{
public:
    InputBindings(Scene& scene, Input& input, TouchControls& controls);

    /// The table in force: empty until the game installs its own (its key table).
    std::vector<InputBinding> table;

    float stickDeadZone = 0.15f;       ///< radial dead zone of the controller sticks
    float triggerDeadZone = 0.05f;
    float buttonThreshold = 0.5f;      ///< an analog row counts as pressed from here
    /// Whether a click in the view captures the pointer (off on touch screens).
    bool captureOnClick = true;
    /// Tells whether a screen point is over a UI element that takes pointer
    /// input (such a click does not capture). Unset: the scene's UIEventSystem decides.
    std::function<bool(glm::vec2)> pointerOverUI;

    /// The keys that feed a named button or axis, as labels for on-screen
    /// buttons ("E", "Q / F"); empty when no key does.
    std::string KeyLabel(const std::string& name) const;

    /// Applies the capture rules and writes this frame's values (called by TouchControls).
    /// While a focusable screen is open (UIFocus) its keys work the screen
    /// instead: arrows, Tab, the D-pad and the left stick move the focus;
    /// Return, Space and the controller's South button confirm; Escape,
    /// Backspace, East and Start go back. The screen that keeps the game's
    /// input (FocusScope::blocksGameInput) gets every row at 0 meanwhile.
    void Feed();
    /// Stick deflection that counts as a push for moving the focus.
    float menuStickThreshold = 0.6f;

private:
    float Reading(const InputBinding& b) const;
    bool PointerOverUI(glm::vec2 p) const;
    float StickValue(ControllerAxis axis) const;

    Scene& scene;
    Input& input;
    TouchControls& controls;
    bool captureClickHeld = false;  ///< the left button that captured is still down
    bool stickWasOut = false;       ///< the left stick was pushed out at the last frame
    std::vector<bool> suppressed;   ///< per row: held through a menu, read as 0 until let go
    void FeedMenus();
};
