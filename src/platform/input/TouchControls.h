#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/scene/Scene.h"

class InputBindings;

/// The touch-control package: named virtual axes and buttons that the game
/// reads ("Joystick Move X", "Mouse X", "Sprint", "Use"...), fed at once by
/// the on-screen controls, by the keyboard, mouse and controller through
/// InputBindings, and by scripts.
///
/// Every writer is a source (an id): a source's axis value is held until the
/// same source changes it, and a one-frame pulse (a look drag) adds for the
/// next frame only. At the start of each frame (FramePhase::Input, after the
/// device state) the package asks its feeders to refresh, then resolves every
/// name once: an axis is the sum of its sources (clamped to -1..1 unless the
/// axis is unbounded, as the look axes are) and a button is held while any
/// source holds it. Values written during a frame are read from the next.
class TouchControls : public SceneService
{
public:
    /// Source ids of the fixed writers; on-screen controls use their instance ids (positive).
    static constexpr int ScriptSource = -1;
    static constexpr int DeviceSource = -2;

    explicit TouchControls(Scene& scene);
    ~TouchControls() override;

    /// The package of a scene (made on first use, with the device bindings).
    static TouchControls& Of(Scene& scene) { return scene.Service<TouchControls>(); }
    /// The package of the scene being run.
    static TouchControls& Current() { return Of(Scene::Current()); }

    /// The raw value of a named axis this frame (0 for an unknown name).
    float GetAxis(std::string_view name) const;
    /// True while the named button is held this frame.
    bool GetButton(std::string_view name) const;
    /// True during the one frame in which the named button became held.
    bool GetButtonDown(std::string_view name) const;
    /// True during the one frame in which the named button was let go.
    bool GetButtonUp(std::string_view name) const;

    /// Sets a source's value of an axis; it holds until changed. Read from the next frame.
    void SetAxis(std::string_view name, float value, int source = ScriptSource);
    /// Adds to an axis for the next frame only (look drags, mouse motion).
    void AddAxisPulse(std::string_view name, float value);
    /// Holds or lets go a button for a source. A press and release before
    /// the next frame still reads as held for one frame.
    void SetButton(std::string_view name, bool held, int source = ScriptSource);
    /// Removes everything a source holds (a control being disabled).
    void ReleaseSource(int source);

    /// Whether an axis is clamped to -1..1 (the default) or sums freely.
    void SetAxisBounded(std::string_view name, bool bounded);
    /// True when the axis is clamped to -1..1.
    bool IsAxisBounded(std::string_view name) const;

    /// Adds a feeder, called at the start of each frame before the names are
    /// resolved (on-screen controls following their pointer). Returns its id.
    int AddFeeder(std::function<void()> feeder);
    /// Removes a feeder by the id AddFeeder gave.
    void RemoveFeeder(int id);

    /// While suspended (a full-screen overlay owns the input), every axis
    /// reads 0 and every button reads let go; the sources keep what they
    /// hold, and it reads again once the suspension ends.
    void SetSuspended(bool on) { isSuspended = on; }
    bool suspended() const { return isSuspended; }

    /// The keyboard, mouse and controller bindings feeding this package.
    InputBindings& bindings() { return *deviceBindings; }

private:
    struct Axis
    {
        std::map<int, float> sources;
        float pulse = 0.0f;
        float value = 0.0f;
        bool bounded = true;
    };
    struct Button
    {
        std::set<int> holders;
        bool latched = false;  ///< pressed since the last resolve
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void Resolve();
    Axis& AxisOf(std::string_view name);
    Button& ButtonOf(std::string_view name);

    Scene& scene;
    std::map<std::string, Axis, std::less<>> axes;
    std::map<std::string, Button, std::less<>> buttons;
    std::map<int, std::function<void()>> feeders;
    int nextFeeder = 1;
    bool isSuspended = false;
    std::unique_ptr<InputBindings> deviceBindings;
};
