#pragma once
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"
#include "platform/input/Touch.h"
#include "platform/scene/Scene.h"

/// The device input state of one scene: keys, mouse, touches and a game
/// controller.
///
/// The window (or a script) feeds device events through the On... calls at
/// any time; they are queued and applied together at the start of the next
/// frame (FramePhase::Input), so the state read by components is the same for
/// the whole of a frame. "Down" and "Up" edges last exactly one frame. A press
/// and release that arrive within one frame read as held for that frame and
/// released on the next, so a short tap is never lost.
///
/// Positions are screen pixels with y up from the bottom-left (the UI's
/// convention); mouse deltas use the same axes (moving up is positive y).
///
/// While applying the events, presses are also routed to the scene's
/// UIEventSystem (when routePointerToUI is set): mouse buttons as pointer 0
/// (not while the pointer is captured), touches by finger id. So the window
/// feeds this class only, and should number fingers from 1 (0 is the mouse).
class Input : public SceneService
{
public:
    explicit Input(Scene& scene);

    /// The input state of a scene (made on first use).
    static Input& Of(Scene& scene) { return scene.Service<Input>(); }
    /// The input state of the scene being run.
    static Input& Current() { return Of(Scene::Current()); }

    // Event feed (queued until the next frame starts).
    /// A key went down (true) or up (false); repeats while held are ignored.
    void OnKey(KeyCode key, bool down);
    /// A mouse button went down or up.
    void OnMouseButton(MouseButton button, bool down);
    /// The mouse moved to `position` (screen pixels) by `delta` pixels (summed over the frame).
    void OnMouseMove(glm::vec2 position, glm::vec2 delta);
    /// The wheel turned by `notches` (positive away from the user; summed over the frame).
    void OnWheel(float notches);
    /// A finger began, moved, ended or was cancelled at `position` (screen pixels).
    void OnTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    /// A controller axis now reads `value` (sticks -1..1 with up and right positive, triggers 0..1).
    void OnControllerAxis(ControllerAxis axis, float value);
    /// A controller button went down or up.
    void OnControllerButton(ControllerButton button, bool down);
    /// The window lost focus: everything held is released (and the pointer freed) at the next frame.
    void OnFocusLost();
    /// The controller went away: its buttons are released and its axes read 0 from the next frame.
    void OnControllerRemoved();

    // Keys.
    /// True while the key is held.
    bool GetKey(KeyCode key) const { return keys[Index(key)].held; }
    /// True during the one frame in which the key went down.
    bool GetKeyDown(KeyCode key) const { return keys[Index(key)].down; }
    /// True during the one frame in which the key went up.
    bool GetKeyUp(KeyCode key) const { return keys[Index(key)].up; }
    /// True when some key is held.
    bool anyKey() const;
    /// True when some key went down this frame.
    bool anyKeyDown() const;

    // Mouse.
    /// True while the mouse button is held.
    bool GetMouseButton(MouseButton b) const { return mouse[Index(b)].held; }
    /// True during the one frame in which the mouse button went down.
    bool GetMouseButtonDown(MouseButton b) const { return mouse[Index(b)].down; }
    /// True during the one frame in which the mouse button went up.
    bool GetMouseButtonUp(MouseButton b) const { return mouse[Index(b)].up; }
    /// The pointer position, screen pixels (y up from the bottom-left).
    glm::vec2 mousePosition() const { return pointer; }
    /// Mouse movement this frame, screen pixels.
    glm::vec2 mouseDelta() const { return pointerDelta; }
    /// Wheel notches this frame.
    float mouseWheel() const { return wheel; }

    /// The named device axes: "Mouse X" and "Mouse Y" (this frame's mouse
    /// movement × mouseAxisScale per pixel, whether or not the pointer is
    /// captured) and "Mouse ScrollWheel" (notches × wheelAxisScale). Any other
    /// name reads 0.
    float GetAxis(std::string_view name) const;
    float mouseAxisScale = 0.1f;  ///< axis units per pixel of mouse movement
    float wheelAxisScale = 0.1f;  ///< axis units per wheel notch

    // Touches.
    /// The touches of this frame, oldest first. Ended and cancelled touches
    /// are listed for the one frame in which they end.
    const std::vector<Touch>& touches() const { return fingers; }
    /// Number of touches this frame.
    int touchCount() const { return static_cast<int>(fingers.size()); }
    /// The touch with this finger id, or nullptr.
    const Touch* FindTouch(int fingerId) const;

    // Game controller.
    /// The current reading of a controller axis (no dead zone applied).
    float GetControllerAxis(ControllerAxis a) const { return axes[Index(a)]; }
    /// True while the controller button is held.
    bool GetControllerButton(ControllerButton b) const { return pad[Index(b)].held; }
    /// True during the one frame in which the controller button went down.
    bool GetControllerButtonDown(ControllerButton b) const { return pad[Index(b)].down; }
    /// True during the one frame in which the controller button went up.
    bool GetControllerButtonUp(ControllerButton b) const { return pad[Index(b)].up; }

    // Pointer capture (desktop mouse look). The window hides the pointer and
    // switches to relative motion while it is captured.
    /// True while the pointer is captured for mouse look.
    bool pointerCaptured() const { return captured; }
    /// Captures or releases the pointer; takes effect at once.
    void SetPointerCaptured(bool on) { captured = on; }

    /// Whether presses are routed to the UIEventSystem (see above).
    bool routePointerToUI = true;

    /// The frame number (Clock::frameCount) at which the state was last applied.
    int64_t appliedFrame() const { return lastApplied; }

private:
    struct ButtonState
    {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releaseNext = false;  ///< went up in the frame it went down
    };
    enum class Kind
    {
        Key,
        Mouse,
        Move,
        Wheel,
        Finger,
        PadAxis,
        PadButton,
        FocusLost,
        PadRemoved,
    };
    struct Queued
    {
        Kind kind;
        int code = 0;
        bool down = false;
        glm::vec2 a{0.0f};
        glm::vec2 b{0.0f};
        float value = 0.0f;
        TouchPhase phase = TouchPhase::Began;
    };
    struct FingerState
    {
        Touch touch;
        bool beganThisFrame = false;
        bool endNext = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };

    template <class E>
    static size_t Index(E e) { return static_cast<size_t>(e); }
    void Apply();
    void ApplyFinger(const Queued& q);
    void RouteMouse(MouseButton b, bool down);
    void RouteFinger(int fingerId, TouchPhase phase, glm::vec2 position);
    static void Press(ButtonState& s, bool down);
    static void BeginFrame(ButtonState& s);

    Scene& scene;
    std::vector<Queued> queue;
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> mouse{};
    std::array<ButtonState, static_cast<size_t>(ControllerButton::Count)> pad{};
    std::array<float, static_cast<size_t>(ControllerAxis::Count)> axes{};
    glm::vec2 pointer{0.0f};
    glm::vec2 pointerDelta{0.0f};
    float wheel = 0.0f;
    std::vector<FingerState> fingerStates;
    std::vector<Touch> fingers;
    bool captured = false;
    std::array<bool, static_cast<size_t>(MouseButton::Count)> routedPress{};  ///< the UI saw this press
    int64_t lastApplied = -1;
};
