/*
 * Merges what many sources write to named axes and buttons into one result per name and frame. The
 * setters change only per-source entries, pulses and latches; Resolve, run by the scene's input
 * hook, turns these into the values that the getters return. A write is therefore visible only
 * after the next Resolve.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"

TouchControls::TouchControls(Scene& s) : scene(s)
{
    // The device state must be applied before this package resolves, so it
    // is made (and its frame hook registered) first.
    Input& input = Input::Of(scene);
    deviceBindings = std::make_unique<InputBindings>(scene, input, *this);
    scene.AddFrameHook(FramePhase::Input, [this] { Resolve(); });
}

TouchControls::~TouchControls() = default;

TouchControls::Axis& TouchControls::AxisOf(std::string_view name)
{
    // The map's std::less<> comparator lets a string_view be looked up directly; a std::string is
    // built only for a new name.
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), Axis{}).first;
    return it->second;
}

TouchControls::Button& TouchControls::ButtonOf(std::string_view name)
{
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), Button{}).first;
    return it->second;
}

float TouchControls::GetAxis(std::string_view name) const
{
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second.value;
}

bool TouchControls::GetButton(std::string_view name) const
{
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.held;
}

bool TouchControls::GetButtonDown(std::string_view name) const
{
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.down;
}

bool TouchControls::GetButtonUp(std::string_view name) const
{
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.up;
}

void TouchControls::SetAxis(std::string_view name, float value, int source)
{
    Axis& a = AxisOf(name);
    // Zero adds nothing to the sum, so the entry is dropped instead of stored.
    if (value == 0.0f)
        a.sources.erase(source);
    else
        a.sources[source] = value;
}

void TouchControls::AddAxisPulse(std::string_view name, float value) { AxisOf(name).pulse += value; }

void TouchControls::SetButton(std::string_view name, bool held, int source)
{
    Button& b = ButtonOf(name);
    if (held)
    {
        // insert reports true only for a source not already holding, so repeating the call while
        // held does not latch again. The latch outlives a release made before the next Resolve:
        // that press reads down for one frame and up in the following one.
        if (b.holders.insert(source).second) b.latched = true;
    }
    else
        b.holders.erase(source);
}

void TouchControls::ReleaseSource(int source)
{
    // Pulses and latches stay, so a press made just before the release still reads as held for one
    // frame.
    for (auto& [name, a] : axes) a.sources.erase(source);
    for (auto& [name, b] : buttons) b.holders.erase(source);
}

void TouchControls::SetAxisBounded(std::string_view name, bool bounded) { AxisOf(name).bounded = bounded; }

bool TouchControls::IsAxisBounded(std::string_view name) const
{
    auto it = axes.find(name);
    return it == axes.end() || it->second.bounded;
}

int TouchControls::AddFeeder(std::function<void()> feeder)
{
    int id = nextFeeder++;
    feeders.emplace(id, std::move(feeder));
    return id;
}

void TouchControls::RemoveFeeder(int id) { feeders.erase(id); }

void TouchControls::Resolve()
{
    deviceBindings->Feed();
    // A feeder may remove itself (or another) while running: iterate over a snapshot of ids.
    std::vector<int> ids;
    for (auto& [id, fn] : feeders) ids.push_back(id);
    // Each id is looked up again, so one removed by an earlier feeder is skipped, and one added
    // during the loop first runs next frame.
    for (int id : ids)
        if (auto it = feeders.find(id); it != feeders.end()) it->second();

    for (auto& [name, a] : axes)
    {
        float sum = a.pulse;
        for (auto& [src, v] : a.sources) sum += v;
        a.pulse = 0.0f;
        // The pulse is already cleared here, so motion gathered while suspended is not replayed
        // later. Otherwise sources of 0.7 and 0.6 sum to 1.3, which a bounded axis reads as 1.
        if (isSuspended) sum = 0.0f;
        a.value = a.bounded ? std::clamp(sum, -1.0f, 1.0f) : sum;
    }
    for (auto& [name, b] : buttons)
    {
        bool now = (!b.holders.empty() || b.latched) && !isSuspended;
        b.latched = false;
        // Both edges compare with last frame's held, so held must be assigned last. Suspending a
        // held button gives one up, and resuming with it still held gives a new down.
        b.down = now && !b.held;
        b.up = !now && b.held;
        b.held = now;
    }
}
