/*
 * Shows the values held by GameOptions and passes the player's changes back to it. Each handler
 * calls a GameOptions setter and then Refresh, which rereads the values, so the screen shows what
 * was accepted and not what was asked for. Rebinding runs over several frames: BeginCapture
 * records the row and frame, OnUpdate watches for the press, and EndCapture clears the state.
 * While captureRow is 0 or more, menu navigation is held, so each way out has to go through
 * EndCapture.
 */
#include "frontend/OptionsMenu.h"

#include <cmath>

#include "frontend/GameOptions.h"
#include "platform/input/Input.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFocus.h"

namespace
{
void Say(const Ref<Text>& t, const std::string& s)
{
    if (Text* text = t.Get()) text->text = s;
}
std::string OnOff(bool on) { return on ? "On" : "Off"; }
}

void OptionsMenu::OnEnable()
{
    ShowSection(section);
    // Needed although ShowSection calls EndCapture, because that refreshes only if a capture was
    // open.
    Refresh();
}

void OptionsMenu::ShowSection(size_t index)
{
    const size_t count = GameOptions::Sections().size();
    // The index wraps: with three sections, asking for 3 shows section 0. An empty list is handled
    // first, as a modulo by zero is undefined.
    section = count == 0 ? 0 : index % count;
    // The row being captured may be about to be hidden, so the capture ends first.
    EndCapture();
    for (const Row& r : rows)
        if (SceneObject* o = r.line.Get()) o->SetActive(r.section == section);
    if (section < count) Say(sectionText, GameOptions::Sections()[section]);
}

void OptionsMenu::OnDisable() { EndCapture(); }

void OptionsMenu::Refresh()
{
    GameOptions* o = options.Get();
    if (!o) return;
    // Setting the slider silently keeps it from reporting a change, which would call the setter
    // and Refresh again.
    if (Slider* s = fovSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(o->fieldOfView));
    if (Slider* s = lookSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(o->lookSpeed));
    Say(fovValue, std::to_string(o->fieldOfView) + "\xC2\xB0");
    Say(lookValue, std::to_string(o->lookSpeed) + "%");
    Say(headBobText, OnOff(o->headBob));
    Say(sprintText, o->sprintToggle ? "Toggle" : "Hold");
    Say(invertText, OnOff(o->invertLook));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& r = rows[i];
        // At most one text shows "...": with captureRow 2 and capturePad false, it is the key text
        // of row 2, while its pad text still shows the bound button.
        const bool waitingKey = captureRow == static_cast<int>(i) && !capturePad;
        const bool waitingPad = captureRow == static_cast<int>(i) && capturePad;
        const KeyCode k = o->KeyOf(r.action);
        const ControllerButton b = o->PadButtonOf(r.action);
        Say(r.keyText, waitingKey ? "..." : k == KeyCode::None ? "-" : std::string(EnumName(k)));
        Say(r.padText, waitingPad ? "..." : b == ControllerButton::Count ? "-" : std::string(EnumName(b)));
    }
    Say(hint, captureRow < 0 ? "" : capturePad ? "Press a controller button (Start cancels)" : "Press a key (Escape cancels)");
}

void OptionsMenu::ToggleHeadBob()
{
    if (GameOptions* o = options.Get()) o->SetHeadBob(!o->headBob);
    Refresh();
}

void OptionsMenu::ToggleSprint()
{
    if (GameOptions* o = options.Get()) o->SetSprintToggle(!o->sprintToggle);
    Refresh();
}

void OptionsMenu::ToggleInvert()
{
    if (GameOptions* o = options.Get()) o->SetInvertLook(!o->invertLook);
    Refresh();
}

void OptionsMenu::FieldOfViewChanged(float value)
{
    // Rounds to the nearest whole degree, so 74.6 becomes 75. The setter clamps it, and Refresh
    // then moves the slider to the value kept.
    if (GameOptions* o = options.Get()) o->SetFieldOfView(static_cast<int>(std::lround(value)));
    Refresh();
}

void OptionsMenu::LookSpeedChanged(float value)
{
    if (GameOptions* o = options.Get()) o->SetLookSpeed(static_cast<int>(std::lround(value)));
    Refresh();
}

void OptionsMenu::BeginCapture(size_t index, bool pad)
{
    if (index >= rows.size()) return;
    captureRow = static_cast<int>(index);
    capturePad = pad;
    // Remembers which input frame started the capture, so OnUpdate can skip that frame's presses.
    captureFrame = Input::Of(scene()).appliedFrame();
    // Holds navigation so that the awaited press does not also move through the menu.
    UIFocus::Of(scene()).holdNavigation = true;
    Refresh();
}

void OptionsMenu::EndCapture()
{
    // Callers may end a capture that never began; returning here leaves navigation untouched in
    // that case.
    if (captureRow < 0) return;
    captureRow = -1;
    UIFocus::Of(scene()).holdNavigation = false;
    Refresh();
}

void OptionsMenu::OnUpdate()
{
    // The press that began the capture (in this frame's input) is not its answer.
    Input& in = Input::Of(scene());
    // A capture begun in input frame 100 first reads presses in frame 101.
    if (captureRow < 0 || in.appliedFrame() <= captureFrame) return;
    GameOptions* o = options.Get();
    const std::string action = rows[static_cast<size_t>(captureRow)].action;
    if (!capturePad)
    {
        // Escape is tested before the scan, so it cancels and cannot be bound from this screen.
        if (in.GetKeyDown(KeyCode::Escape)) return EndCapture();
        // If several keys go down in one frame, the one with the lowest code is bound.
        for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
            if (in.GetKeyDown(static_cast<KeyCode>(k)))
            {
                if (o) o->SetKey(action, static_cast<KeyCode>(k));
                return EndCapture();
            }
        return;
    }
    // Start cancels and so cannot be bound here. Escape works too, so a capture can be left
    // without a controller.
    if (in.GetControllerButtonDown(ControllerButton::Start) || in.GetKeyDown(KeyCode::Escape)) return EndCapture();
    for (int b = 0; b < static_cast<int>(ControllerButton::Count); ++b)
        if (in.GetControllerButtonDown(static_cast<ControllerButton>(b)))
        {
            if (o) o->SetPadButton(action, static_cast<ControllerButton>(b));
            return EndCapture();
        }
}
