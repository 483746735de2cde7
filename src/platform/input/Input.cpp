/*
 * Turns queued device events into one steady input state per frame. The feed calls append to the
 * queue and change nothing else; Apply, hooked to the frame's input phase, first expires last
 * frame's edges and touches, then replays the queue in arrival order and finally copies the
 * touches into the public list. Keys, mouse buttons and controller buttons share one press rule.
 * Mouse and finger events are also passed to the UI during the replay, so those UI calls run
 * inside Apply.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/ui/UIEventSystem.h"

Input::Input(Scene& s) : scene(s)
{
    scene.AddFrameHook(FramePhase::Input, [this] { Apply(); });
    // Made now rather than on the first press, which comes in the middle of the input phase.
    scene.Service<UIEventSystem>();
}

void Input::OnKey(KeyCode key, bool down)
{
    // Count is one past the last valid index, so letting it through would make Apply write outside
    // the key array.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    queue.push_back({Kind::Key, static_cast<int>(key), down});
}

void Input::OnMouseButton(MouseButton button, bool down)
{
    if (button == MouseButton::Count) return;
    queue.push_back({Kind::Mouse, static_cast<int>(button), down});
}

void Input::OnMouseMove(glm::vec2 position, glm::vec2 delta)
{
    Queued q{Kind::Move};
    q.a = position;
    q.b = delta;
    queue.push_back(q);
}

void Input::OnWheel(float notches)
{
    Queued q{Kind::Wheel};
    q.value = notches;
    queue.push_back(q);
}

void Input::OnTouch(int fingerId, TouchPhase phase, glm::vec2 position)
{
    Queued q{Kind::Finger, fingerId};
    q.phase = phase;
    q.a = position;
    queue.push_back(q);
}

void Input::OnControllerAxis(ControllerAxis axis, float value)
{
    if (axis == ControllerAxis::Count) return;
    Queued q{Kind::PadAxis, static_cast<int>(axis)};
    q.value = value;
    queue.push_back(q);
}

void Input::OnControllerButton(ControllerButton button, bool down)
{
    if (button == ControllerButton::Count) return;
    queue.push_back({Kind::PadButton, static_cast<int>(button), down});
}

void Input::OnFocusLost() { queue.push_back({Kind::FocusLost}); }

void Input::OnControllerRemoved() { queue.push_back({Kind::PadRemoved}); }

// Looks at the keyboard array alone; mouse and controller buttons do not count as keys here.
bool Input::anyKey() const
{
    return std::any_of(keys.begin(), keys.end(), [](const ButtonState& s) { return s.held; });
}

bool Input::anyKeyDown() const
{
    return std::any_of(keys.begin(), keys.end(), [](const ButtonState& s) { return s.down; });
}

float Input::GetAxis(std::string_view name) const
{
    if (name == "Mouse X") return pointerDelta.x * mouseAxisScale;
    if (name == "Mouse Y") return pointerDelta.y * mouseAxisScale;
    if (name == "Mouse ScrollWheel") return wheel * wheelAxisScale;
    return 0.0f;
}

// The pointer refers into the list that Apply rebuilds, so it must not be kept past the current
// frame.
const Touch* Input::FindTouch(int fingerId) const
{
    for (const Touch& t : fingers)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::BeginFrame(ButtonState& s)
{
    s.down = false;
    s.up = false;
    // A release held back by Press takes effect here, before new events are replayed, so the up
    // edge gets a frame of its own.
    if (s.releaseNext)
    {
        s.releaseNext = false;
        s.held = false;
        s.up = true;
    }
}

// Applies one transition and raises its edge. A button already held that goes up and down again
// within one frame ends held with both edges set.
void Input::Press(ButtonState& s, bool down)
{
    if (down)
    {
        // A new press cancels a held-back release: down, up, down in one frame reads as a single
        // press that is still held.
        s.releaseNext = false;
        if (s.held) return;  // a repeat
        s.held = true;
        s.down = true;
        return;
    }
    // A release without a press raises no up edge, which lets the focus-lost and
    // controller-removed cases call this on whole arrays.
    if (!s.held) return;
    if (s.down)
    {
        s.releaseNext = true;  // seen held for this frame, released on the next
        return;
    }
    s.held = false;
    s.up = true;
}

// The UI gets a release exactly when it got the press. The release path therefore checks
// routedPress alone: capturing the pointer or turning routing off in mid-press must not leave the
// UI with a button stuck down.
void Input::RouteMouse(MouseButton b, bool down)
{
    auto i = static_cast<size_t>(b);
    auto button = static_cast<PointerButton>(b);
    if (down)
    {
        if (captured || !routePointerToUI || routedPress[i]) return;
        routedPress[i] = true;
        scene.Service<UIEventSystem>().PointerDown(pointer, 0, button);
    }
    else if (routedPress[i])
    {
        routedPress[i] = false;
        scene.Service<UIEventSystem>().PointerUp(pointer, 0, button);
    }
}

void Input::RouteFinger(int fingerId, TouchPhase phase, glm::vec2 position)
{
    if (!routePointerToUI) return;
    UIEventSystem& ui = scene.Service<UIEventSystem>();
    switch (phase)
    {
    case TouchPhase::Began: ui.PointerDown(position, fingerId); break;
    case TouchPhase::Moved: ui.PointerMove(position, fingerId); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: ui.PointerUp(position, fingerId); break;
    case TouchPhase::Stationary: break;
    }
}

// Applies one finger event to its state and tells the UI. A finger's life runs Began, then Moved
// or Stationary, then Ended or Canceled for one frame, after which Apply drops it.
void Input::ApplyFinger(const Queued& q)
{
    auto it = std::find_if(fingerStates.begin(), fingerStates.end(),
                           [&](const FingerState& f) { return f.touch.fingerId == q.code; });
    bool ending = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Canceled;
    if (q.phase == TouchPhase::Began)
    {
        if (it != fingerStates.end()) fingerStates.erase(it);  // a stale finger with the same id
        FingerState f;
        f.touch.fingerId = q.code;
        f.touch.position = q.a;
        f.touch.phase = TouchPhase::Began;
        f.beganThisFrame = true;
        fingerStates.push_back(f);
        RouteFinger(q.code, TouchPhase::Began, q.a);
        return;
    }
    if (it == fingerStates.end()) return;  // never began: ignore
    Touch& t = it->touch;
    // A finger that has ended, or is due to end next frame, takes no more events; a new Began with
    // the same id replaces it.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || it->endNext) return;
    bool moved = q.a != t.position;
    // Moves add up over the frame: from x 10 to 13 and then to 18 gives a delta of 8.
    t.deltaPosition += q.a - t.position;
    t.position = q.a;
    // The UI hears of the end at once, even when the touch list shows it a frame later. The end
    // position reaches it with that call, so no separate move is sent.
    if (ending)
        RouteFinger(q.code, q.phase, q.a);
    else if (moved)
        RouteFinger(q.code, TouchPhase::Moved, q.a);
    if (ending)
    {
        if (it->beganThisFrame)
        {
            it->endNext = true;  // seen as Began for this frame, ended on the next
            it->endPhase = q.phase;
        }
        else
            t.phase = q.phase;
    }
    else if (!it->beganThisFrame && t.deltaPosition != glm::vec2(0.0f))
        t.phase = TouchPhase::Moved;
}

// Runs once per input phase. Expiry must come before the replay, or edges raised by this frame's
// events would be wiped before components could read them.
void Input::Apply()
{
    lastApplied = scene.clock.frameCount;
    for (auto& s : keys) BeginFrame(s);
    for (auto& s : mouse) BeginFrame(s);
    for (auto& s : pad) BeginFrame(s);
    pointerDelta = glm::vec2(0.0f);
    wheel = 0.0f;

    // Touches that ended last frame go; the rest stand still until moved.
    std::erase_if(fingerStates, [](const FingerState& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (FingerState& f : fingerStates)
    {
        f.beganThisFrame = false;
        f.touch.deltaPosition = glm::vec2(0.0f);
        // A tap that began and ended within the last frame shows its real end phase now and is
        // erased on the next Apply.
        if (f.endNext)
        {
            f.endNext = false;
            f.touch.phase = f.endPhase;
        }
        else
            f.touch.phase = TouchPhase::Stationary;
    }

    std::vector<Queued> events;
    // Swapping the queue out first means an event fed by a UI handler during the replay waits for
    // the next frame and cannot disturb the loop.
    events.swap(queue);
    for (const Queued& q : events)
    {
        switch (q.kind)
        {
        case Kind::Key: Press(keys[static_cast<size_t>(q.code)], q.down); break;
        case Kind::Mouse:
            Press(mouse[static_cast<size_t>(q.code)], q.down);
            RouteMouse(static_cast<MouseButton>(q.code), q.down);
            break;
        case Kind::PadButton: Press(pad[static_cast<size_t>(q.code)], q.down); break;
        case Kind::Move:
            pointer = q.a;
            pointerDelta += q.b;
            // The UI hears of mouse moves during a press it has seen, not of plain hovering.
            if (routePointerToUI && std::find(routedPress.begin(), routedPress.end(), true) != routedPress.end())
                scene.Service<UIEventSystem>().PointerMove(pointer, 0);
            break;
        case Kind::Wheel: wheel += q.value; break;
        // An axis keeps its last reading across frames, unlike the wheel and mouse deltas, which
        // are zeroed at each start.
        case Kind::PadAxis: axes[static_cast<size_t>(q.code)] = q.value; break;
        case Kind::Finger: ApplyFinger(q); break;
        case Kind::PadRemoved:
            // A button pressed earlier in this same frame still reads as held now and is released
            // on the next, as with a normal release.
            for (auto& s : pad) Press(s, false);
            axes.fill(0.0f);
            break;
        case Kind::FocusLost:
            for (auto& s : keys) Press(s, false);
            for (auto& s : mouse) Press(s, false);
            // Press has updated the button states alone; this second pass closes the presses that
            // the UI is still tracking.
            for (size_t i = 0; i < routedPress.size(); ++i) RouteMouse(static_cast<MouseButton>(i), false);
            for (auto& s : pad) Press(s, false);
            axes.fill(0.0f);
            for (FingerState& f : fingerStates)
                if (f.touch.phase != TouchPhase::Ended)
                {
                    f.touch.phase = TouchPhase::Canceled;
                    f.endNext = false;
                    RouteFinger(f.touch.fingerId, TouchPhase::Canceled, f.touch.position);
                }
            captured = false;
            break;
        }
    }

    fingers.clear();
    for (const FingerState& f : fingerStates) fingers.push_back(f.touch);
}
