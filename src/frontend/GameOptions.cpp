/*
 * Keeps the player's settings in three places that must agree: the fields here, the stored
 * settings, and the live components and key table. Load fills the fields and the table from
 * storage and ends in Apply, which pushes the fields into the camera, look and movement
 * components. Each setter changes one value, stores it and calls Apply again, so Apply has to be
 * repeatable. Bindings have no field of their own: the scene's key table holds them, and KeyOf and
 * PadButtonOf read them back from there.
 */
#include "frontend/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "player/FPS_CameraMagic.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"

namespace
{
// Zero counts as positive, so a scale of 0 matches a sign of 1 but not one of -1.
bool SameDirection(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }

const RebindableAction* Find(const std::string& label)
{
    // The match is on the label, not the table name, because two actions can share a name:
    // "Forward" and "Back" are both "Joystick Move Y".
    for (const RebindableAction& a : GameOptions::Actions())
        if (a.label == label) return &a;
    return nullptr;
}

/// The first row of the action fed by this kind of source.
InputBinding* RowOf(std::vector<InputBinding>& table, const RebindableAction& a, BindingSource source)
{
    // The sign tells the two directions of an axis apart: for "Back" (-1) a "Joystick Move Y" row
    // with scale 1 is passed over and one with scale -1 is taken.
    for (InputBinding& b : table)
        if (b.name == a.name && b.source == source && SameDirection(b.scale, a.sign)) return &b;
    return nullptr;
}
}

const std::vector<RebindableAction>& GameOptions::Actions()
{
    // The label is also the end of the stored keys ("Keys.Reverse"), so changing one loses the
    // binding saved under the old label. The name must match the key table's spelling, as in
    // "Reverse" for "Decelerate".
    static const std::vector<RebindableAction> actions{
        {"Forward", "Joystick Move Y", 1.0f},  {"Back", "Joystick Move Y", -1.0f},
        {"Left", "Joystick Move X", -1.0f},    {"Right", "Joystick Move X", 1.0f},
        {"Sprint", "Sprint", 1.0f},            {"Use", "Use", 1.0f},
        {"Drop", "Drop", 1.0f},                {"Throw", "Throw", 1.0f},
        {"Computer", "Computer", 1.0f},        {"Order", "Order", 1.0f},
        {"Pause", "Pause", 1.0f},
        {"Accelerate", "Accelerate", 1.0f, "Driving"},
        {"Brake", "Brake", 1.0f, "Driving"},
        {"Reverse", "Decelerate", 1.0f, "Driving"},
        {"Turn left", "TurnLeft", 1.0f, "Driving"},
        {"Turn right", "TurnRight", 1.0f, "Driving"},
        {"Vehicle action", "VehicleAction", 1.0f, "Driving"},
        {"Headlights", "Headlights", 1.0f, "Van"},
        {"Indicators", "Indicators", 1.0f, "Van"},
        {"Extra lights", "ExtraLights", 1.0f, "Van"},
        {"Reverse lights", "ReverseLights", 1.0f, "Van"},
        {"Brake lights", "BrakeLights", 1.0f, "Van"},
        {"Siren", "Siren", 1.0f, "Van"},
        {"Camera", "SwitchCamera", 1.0f, "Van"},
    };
    return actions;
}

const std::vector<std::string>& GameOptions::Sections()
{
    static const std::vector<std::string> sections{"Walking", "Driving", "Van"};
    return sections;
}

void GameOptions::OnCreate()
{
    // The first one created keeps the registration; a later one still loads and applies its
    // settings.
    if (!instance) instance = Ref<GameOptions>(this);
    Load();
}

void GameOptions::OnDestroy()
{
    // Only the registered object clears the reference, so destroying another one leaves it in
    // place.
    if (instance.Get() == this) instance.Reset();
}

void GameOptions::Store(const std::string& key, int value)
{
    // A failed write is only logged: the new value stays in force for this session but is not kept
    // for the next.
    if (StorageResult r = StoredSettings::SetInt(key, value); !r)
        Log::Error("Options: \"" + key + "\" could not be stored: " + r.error);
}

void GameOptions::Load()
{
    // The field's present value is the fallback when nothing is stored. Stored numbers are clamped
    // as well, so a stored 120 loads as 100.
    fieldOfView = std::clamp(StoredSettings::GetInt("Options.FieldOfView", fieldOfView), kMinFov, kMaxFov);
    headBob = StoredSettings::GetInt("Options.HeadBob", headBob ? 1 : 0) != 0;
    sprintToggle = StoredSettings::GetInt("Options.SprintToggle", sprintToggle ? 1 : 0) != 0;
    lookSpeed = std::clamp(StoredSettings::GetInt("Options.LookSpeed", lookSpeed), kMinLook, kMaxLook);
    invertLook = StoredSettings::GetInt("Options.InvertLook", invertLook ? 1 : 0) != 0;
    // This is a reference to the scene's own table, so the rows changed below take effect without
    // being copied back.
    auto& table = TouchControls::Of(scene()).bindings().table;
    for (const RebindableAction& a : Actions())
    {
        if (StoredSettings::HasKey("Keys." + a.label))
        {
            const int k = StoredSettings::GetInt("Keys." + a.label);
            if (InputBinding* row = RowOf(table, a, BindingSource::Key);
                row && k > 0 && k < static_cast<int>(KeyCode::Count))
                row->code = k;
        }
        if (StoredSettings::HasKey("Pad." + a.label))
        {
            const int b = StoredSettings::GetInt("Pad." + a.label);
            // Button codes start at 0, so 0 is accepted here. An invalid code leaves the action's
            // present button alone.
            if (b < 0 || b >= static_cast<int>(ControllerButton::Count)) continue;
            // The row is looked up afresh for each action because push_back may move the table and
            // leave older row pointers dangling.
            if (InputBinding* row = RowOf(table, a, BindingSource::ControllerButton))
                row->code = b;
            else
                table.push_back({a.name, true, BindingSource::ControllerButton, b, a.sign, false});
        }
    }
    Apply();
}

void GameOptions::Apply()
{
    // Hints are looked up by table name, not by label, and are rewritten on each Apply so that a
    // rebound key shows at once.
    for (auto& [name, hint] : keyHints)
        if (Text* t = hint.Get()) t->text = TouchControls::Of(scene()).bindings().KeyLabel(name);
    if (FPS_CameraMagic* m = cameraMagic.Get())
    {
        m->basePov = static_cast<float>(fieldOfView);
        // Sprinting widens the view by a fixed amount: with a setting of 60 and a widening of 10
        // it goes to 70.
        m->sprintPov = static_cast<float>(fieldOfView) + sprintWidening;
        // This must run before enableBob is overwritten below, since it acts only on the change
        // from on to off.
        if (m->enableBob && !headBob && m->cameralookAt)
        {
            // Back to the resting height, not left where the last bob was.
            glm::vec3 p = m->cameralookAt->transform.localPosition();
            // Only x and y return to rest; z keeps its present value.
            m->cameralookAt->transform.SetLocalPosition({m->defaultBobX, m->defaultBobY, p.z});
        }
        m->enableBob = headBob;
    }
    if (FPS_CameraSetup* look = cameraSetup.Get())
    {
        // Scales from the authored value, not the current one, so repeated calls do not add up:
        // 1.0 at 150 % gives 1.5 each time.
        look->Sensitivity = authoredSensitivity * static_cast<float>(lookSpeed) / 100.0f;
        look->invertY = invertLook;
    }
    if (FPS_Movement* move = movement.Get())
    {
        move->sprintToggles = sprintToggle;
        // Drops a latch left over from toggle mode, so that it does not carry over into hold mode.
        if (!sprintToggle) move->sprintLatched = false;
    }
}

void GameOptions::SetFieldOfView(int degrees)
{
    fieldOfView = std::clamp(degrees, kMinFov, kMaxFov);
    // The clamped value is stored, so storage and field agree: a request for 30 stores 50.
    Store("Options.FieldOfView", fieldOfView);
    Apply();
}

void GameOptions::SetHeadBob(bool on)
{
    headBob = on;
    Store("Options.HeadBob", on ? 1 : 0);
    Apply();
}

void GameOptions::SetSprintToggle(bool on)
{
    sprintToggle = on;
    Store("Options.SprintToggle", on ? 1 : 0);
    Apply();
}

void GameOptions::SetLookSpeed(int percent)
{
    lookSpeed = std::clamp(percent, kMinLook, kMaxLook);
    Store("Options.LookSpeed", lookSpeed);
    Apply();
}

void GameOptions::SetInvertLook(bool on)
{
    invertLook = on;
    Store("Options.InvertLook", on ? 1 : 0);
    Apply();
}

void GameOptions::SetKey(const std::string& action, KeyCode key)
{
    const RebindableAction* a = Find(action);
    if (!a) return;
    InputBinding* row = RowOf(TouchControls::Of(scene()).bindings().table, *a, BindingSource::Key);
    // An action without a key row cannot be given a key: nothing is changed or stored.
    // SetPadButton differs and adds the missing row.
    if (!row) return;
    row->code = static_cast<int>(key);
    Store("Keys." + a->label, row->code);
    Apply();
}

void GameOptions::SetPadButton(const std::string& action, ControllerButton button)
{
    const RebindableAction* a = Find(action);
    if (!a) return;
    auto& table = TouchControls::Of(scene()).bindings().table;
    if (InputBinding* row = RowOf(table, *a, BindingSource::ControllerButton))
        row->code = static_cast<int>(button);
    else
        table.push_back({a->name, true, BindingSource::ControllerButton, static_cast<int>(button), a->sign, false});
    Store("Pad." + a->label, static_cast<int>(button));
    Apply();
}

KeyCode GameOptions::KeyOf(const std::string& action) const
{
    const RebindableAction* a = Find(action);
    if (!a) return KeyCode::None;
    const InputBinding* row = RowOf(TouchControls::Of(scene()).bindings().table, *a, BindingSource::Key);
    return row ? static_cast<KeyCode>(row->code) : KeyCode::None;
}

ControllerButton GameOptions::PadButtonOf(const std::string& action) const
{
    const RebindableAction* a = Find(action);
    // Count is one past the last button and stands for "no button" here, since 0 is a real one.
    if (!a) return ControllerButton::Count;
    const InputBinding* row = RowOf(TouchControls::Of(scene()).bindings().table, *a, BindingSource::ControllerButton);
    return row ? static_cast<ControllerButton>(row->code) : ControllerButton::Count;
}
