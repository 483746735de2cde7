/*
 * Translates device state into the named axes and buttons of TouchControls through a table of
 * bindings. Feed settles pointer capture first, because mouse rows read 0 without it, then lets an
 * open menu take its keys, and last combines the rows that share a name and writes the results
 * under the device source. Input must have applied its events for the frame before this runs,
 * since the held and down states are read from it.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFocus.h"

InputBindings::InputBindings(Scene& s, Input& in, TouchControls& tc)
    : scene(s), input(in), controls(tc)
{
    // The look axes are per-frame deltas that add up; they are not clamped.
    controls.SetAxisBounded("Mouse X", false);
    controls.SetAxisBounded("Mouse Y", false);
}

// Reads one axis after its dead zone. Triggers are handled alone, while a stick axis needs both of
// its components, because the dead zone is a circle around the centre.
float InputBindings::StickValue(ControllerAxis axis) const
{
    auto read = [&](ControllerAxis a) { return input.GetControllerAxis(a); };
    switch (axis)
    {
    case ControllerAxis::LeftTrigger:
    case ControllerAxis::RightTrigger:
    {
        float v = std::clamp(read(axis), 0.0f, 1.0f);
        // Rescaled so the value climbs from 0 at the edge of the dead zone: with a zone of 0.2, a
        // reading of 0.6 gives 0.4 / 0.8 = 0.5.
        return v <= triggerDeadZone ? 0.0f : (v - triggerDeadZone) / (1.0f - triggerDeadZone);
    }
    default: break;
    }
    bool left = axis == ControllerAxis::LeftX || axis == ControllerAxis::LeftY;
    glm::vec2 stick = left ? glm::vec2(read(ControllerAxis::LeftX), read(ControllerAxis::LeftY))
                           : glm::vec2(read(ControllerAxis::RightX), read(ControllerAxis::RightY));
    float length = glm::length(stick);
    if (length <= stickDeadZone) return 0.0f;
    // Radial dead zone, rescaled so that full deflection still reads 1.
    float scaled = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
    // Direction is kept and length replaced: with a zone of 0.2, a stick at (0.36, 0.48) has
    // length 0.6, scales to 0.5 and gives (0.3, 0.4).
    glm::vec2 v = stick / length * scaled;
    return (axis == ControllerAxis::LeftX || axis == ControllerAxis::RightX) ? v.x : v.y;
}

// Gives one row's contribution for this frame, already scaled. Mouse rows count only while the
// pointer is captured, so clicks and motion meant for the UI do not reach the game.
float InputBindings::Reading(const InputBinding& b) const
{
    bool captured = input.pointerCaptured();
    switch (b.source)
    {
    case BindingSource::Key: return input.GetKey(static_cast<KeyCode>(b.code)) ? b.scale : 0.0f;
    case BindingSource::MouseButton:
    {
        auto button = static_cast<MouseButton>(b.code);
        if (!captured || !input.GetMouseButton(button)) return 0.0f;
        if (button == MouseButton::Left && captureClickHeld) return 0.0f;  // the click that captured
        return b.scale;
    }
    case BindingSource::MouseMotionX: return captured ? input.mouseDelta().x * b.scale : 0.0f;
    case BindingSource::MouseMotionY: return captured ? input.mouseDelta().y * b.scale : 0.0f;
    case BindingSource::ControllerAxis:
    {
        float v = StickValue(static_cast<ControllerAxis>(b.code)) * b.scale;
        if (b.perSecond)
        {
            // The clock has not advanced yet: the previous frame's length stands in for this one's.
            double dt = scene.clock.unscaledDeltaTime;
            // Turns a rate into a per-frame amount, to match mouse deltas: 120 per second over
            // 0.02 s adds 2.4. A zero length, as before a first step, falls back to a sixtieth of
            // a second.
            v *= static_cast<float>(dt > 0.0 ? dt : 1.0 / 60.0);
        }
        return v;
    }
    case BindingSource::ControllerButton:
        return input.GetControllerButton(static_cast<ControllerButton>(b.code)) ? b.scale : 0.0f;
    }
    return 0.0f;
}

bool InputBindings::PointerOverUI(glm::vec2 p) const
{
    // A caller-supplied test replaces the UI lookup entirely. Otherwise a scene without an event
    // system counts as having no UI under the pointer.
    if (pointerOverUI) return pointerOverUI(p);
    const UIEventSystem* ui = scene.FindService<UIEventSystem>();
    return ui && ui->IsPointerOverUI(p);
}

// Call once per frame: it acts on down edges, so a second call would repeat menu moves and
// confirmations.
void InputBindings::Feed()
{
    // Pointer capture.
    if (input.pointerCaptured() && input.GetKeyDown(KeyCode::Escape))
        input.SetPointerCaptured(false);
    else if (input.pointerCaptured() && PointerOverUI(Canvas::ScreenSize() * 0.5f))
        input.SetPointerCaptured(false);  // a menu over the middle of the view wants the pointer
    else if (!input.pointerCaptured() && captureOnClick && input.GetMouseButtonDown(MouseButton::Left)
             && !PointerOverUI(input.mousePosition()))
    {
        input.SetPointerCaptured(true);
        // Capture is already on when the rows are read below, so without this flag the same click
        // would also fire whatever is bound to the left button.
        captureClickHeld = true;
    }
    if (!input.GetMouseButton(MouseButton::Left)) captureClickHeld = false;

    struct Sum
    {
        bool isButton = false;
        float value = 0.0f;
        bool active = false;
    };
    // A menu that holds the focus keeps its keys from the game: every row
    // reads 0 while it is open, and a row held when it closes stays at 0 until
    // let go, so the key that closed a menu presses nothing in the game.
    const bool menuOpen = UIFocus::Of(scene).BlocksGameInput();
    // Runs after menuOpen is sampled, so if this call closes the menu, the closing key is still
    // seen as menu input and its row is suppressed.
    FeedMenus();
    // Flags belong to table positions and survive between frames; rows added at the end start
    // unsuppressed.
    suppressed.resize(table.size(), false);
    std::map<std::string, Sum> sums;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const InputBinding& b = table[i];
        Sum& s = sums[b.name];
        s.isButton = s.isButton || b.isButton;
        float r = Reading(b);
        if (menuOpen) suppressed[i] = true;
        else if (suppressed[i] && std::abs(r) < 1e-6f) suppressed[i] = false;
        if (suppressed[i]) r = 0.0f;
        // Axis rows add up, so opposite keys scaled 1 and -1 cancel to 0. Button rows take the
        // strongest reading instead, capped at 1, and count only from the threshold up.
        if (!b.isButton)
            s.value += r;
        else if (r >= buttonThreshold)
        {
            s.active = true;
            s.value = std::max(s.value, std::min(r, 1.0f));
        }
    }
    for (auto& [name, s] : sums)
    {
        // Names are written even when they sum to 0, which is what clears the value of a key that
        // was let go.
        controls.SetAxis(name, s.value, TouchControls::DeviceSource);
        if (s.isButton) controls.SetButton(name, s.active, TouchControls::DeviceSource);
    }
}

// Joins the keyboard and mouse rows of a name in table order with " / ". Controller and motion
// rows are skipped, so a name bound to nothing else gives an empty string.
std::string InputBindings::KeyLabel(const std::string& name) const
{
    std::string label;
    for (const InputBinding& b : table)
    {
        if (b.name != name) continue;
        std::string part;
        if (b.source == BindingSource::Key)
            part = EnumName(static_cast<KeyCode>(b.code));
        else if (b.source == BindingSource::MouseButton)
            part = b.code == static_cast<int>(MouseButton::Right) ? "RMB" : "LMB";
        else
            continue;
        if (!label.empty()) label += " / ";
        label += part;
    }
    return label;
}

// Sends at most one move and then one confirm or back per frame to the focused menu. Keys and the
// directional pad win over the stick.
void InputBindings::FeedMenus()
{
    UIFocus& focus = UIFocus::Of(scene);
    const glm::vec2 stick{StickValue(ControllerAxis::LeftX), StickValue(ControllerAxis::LeftY)};
    // The stick moves the focus once per push: again only after it has come back near the middle.
    const bool stickOut = glm::length(stick) >= menuStickThreshold;
    const bool flick = stickOut && !stickWasOut;
    // The stick counts as out until it falls below half the threshold, so jitter cannot repeat a
    // move: with a threshold of 0.6, 0.7 flicks, 0.4 stays out and 0.2 rearms.
    stickWasOut = glm::length(stick) >= menuStickThreshold * 0.5f && (stickWasOut || stickOut);
    // The stick is tracked before this exit, so one already pushed when a menu opens does not move
    // the focus.
    if (!focus.Top() || focus.holdNavigation) return;
    auto key = [&](KeyCode k) { return input.GetKeyDown(k); };
    auto pad = [&](ControllerButton b) { return input.GetControllerButtonDown(b); };
    glm::vec2 move{0.0f};
    if (key(KeyCode::UpArrow) || pad(ControllerButton::DPadUp)) move = {0, 1};
    else if (key(KeyCode::DownArrow) || pad(ControllerButton::DPadDown)) move = {0, -1};
    else if (key(KeyCode::LeftArrow) || pad(ControllerButton::DPadLeft)) move = {-1, 0};
    else if (key(KeyCode::RightArrow) || pad(ControllerButton::DPadRight)) move = {1, 0};
    else if (key(KeyCode::Tab)) move = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift) ? glm::vec2{-1, 0} : glm::vec2{1, 0};
    else if (flick)
        move = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2{stick.x > 0 ? 1.0f : -1.0f, 0.0f}
                                                     : glm::vec2{0.0f, stick.y > 0 ? 1.0f : -1.0f};
    if (move != glm::vec2{0.0f}) focus.Move(move);
    if (key(KeyCode::Return) || key(KeyCode::Space) || pad(ControllerButton::South))
        focus.Confirm();
    else if (key(KeyCode::Escape) || key(KeyCode::Backspace) || pad(ControllerButton::East) || pad(ControllerButton::Start))
        focus.Back();
}
