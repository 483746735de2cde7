/*
 * Translates SDL's key, mouse and controller codes, axis readings and coordinates into the
 * platform's own. Nothing here keeps state: a code is tried against contiguous ranges where those
 * are used and otherwise searched for in a constant table. A code with no counterpart gives
 * nullopt, which the caller must handle. A controller axis takes two calls, one for which axis it
 * is and one for its value, and both need the SDL axis number because sign and range depend on it.
 */
#include "platform/input/SdlInputMap.h"

#include <algorithm>
#include <utility>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_scancode.h>
#include <SDL_touch.h>

namespace
{
// Returns the first matching row; N comes from the array, so rows can be added without stating a
// size. Codes are compared as ints because they arrive as plain numbers.
template <class From, class To, size_t N>
std::optional<To> Look(const std::pair<From, To> (&table)[N], int code)
{
    for (const auto& [from, to] : table)
        if (static_cast<int>(from) == code) return to;
    return std::nullopt;
}

// Keys that are not letters or digits (those go by range below).
const std::pair<SDL_Keycode, KeyCode> SymbolKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},          {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},      {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_SPACE, KeyCode::Space},         {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},     {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_TAB, KeyCode::Tab},             {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete},       {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},       {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},        {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_F1, KeyCode::F1},               {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},               {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},               {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},               {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},               {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},             {SDLK_F12, KeyCode::F12},
    {SDLK_MINUS, KeyCode::Minus},         {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_SEMICOLON, KeyCode::Semicolon}, {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_COMMA, KeyCode::Comma},         {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},         {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
};

// Rows for physical key positions, where the table above goes by the symbol the layout produces.
// Function keys have no rows here because KeyFromScancode handles them as a range.
const std::pair<SDL_Scancode, KeyCode> SymbolScancodes[] = {
    {SDL_SCANCODE_UP, KeyCode::UpArrow},          {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},      {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_SPACE, KeyCode::Space},         {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},     {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_TAB, KeyCode::Tab},             {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},       {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},           {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},       {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},   {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},         {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon}, {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},         {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},         {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
};

const std::pair<int, MouseButton> MouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
};

// Only says which axis is meant; sign and range are settled in ControllerAxisValue.
const std::pair<SDL_GameControllerAxis, ControllerAxis> PadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, ControllerAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, ControllerAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, ControllerAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, ControllerAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, ControllerAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, ControllerAxis::RightTrigger},
};

// SDL's letters become positions, with A lowest, B right, X left and Y on top.
const std::pair<SDL_GameControllerButton, ControllerButton> PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::South},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::East},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::West},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightStick},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DPadRight},
};

// Does no range check: the caller must first make sure that the result stays inside the matching
// run of KeyCode.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }
}

std::optional<KeyCode> SdlInputMap::KeyFromKeycode(int code)
{
    // SDL's letter keycodes are the lowercase ASCII values, so 'd' gives an offset of 3 and
    // becomes KeyCode::D.
    if (code >= SDLK_a && code <= SDLK_z) return Offset(KeyCode::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(KeyCode::Alpha0, code - SDLK_0);
    return Look(SymbolKeys, code);
}

std::optional<KeyCode> SdlInputMap::KeyFromScancode(int code)
{
    // A scancode names a key by position: the key at the US Q place gives Q even on a layout that
    // prints another letter there.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(KeyCode::A, code - SDL_SCANCODE_A);
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0) return KeyCode::Alpha0;
    // F5 lies 4 past F1 in both lists, so it becomes KeyCode::F5.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, code - SDL_SCANCODE_F1);
    return Look(SymbolScancodes, code);
}

std::optional<MouseButton> SdlInputMap::MouseButtonFromSdl(int b) { return Look(MouseButtons, b); }

std::optional<ControllerAxis> SdlInputMap::ControllerAxisFromSdl(int a) { return Look(PadAxes, a); }

std::optional<ControllerButton> SdlInputMap::ControllerButtonFromSdl(int b) { return Look(PadButtons, b); }

float SdlInputMap::ControllerAxisValue(int sdlAxis, int raw)
{
    // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and the
    // clamp brings it back to -1.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Triggers rest at 0 and have no negative side; a negative reading becomes 0.
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::max(0.0f, v);
    // SDL counts stick down as positive, while ControllerAxis has up positive: a raw 32767 on
    // LeftY returns -1.
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY || sdlAxis == SDL_CONTROLLER_AXIS_RIGHTY) return -v;
    return v;
}

// Flips from SDL's top-left origin to a bottom-left one: with height 720, y = 20 becomes 700. Both
// arguments must be in the same unit, since window points and drawable pixels can differ on
// high-density displays.
glm::vec2 SdlInputMap::ToScreen(glm::vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

// SDL marks the mouse events it makes from touches with this id, which lets a caller avoid
// counting one finger as both a touch and a mouse.
bool SdlInputMap::IsTouchEmulatedMouse(unsigned which) { return which == SDL_TOUCH_MOUSEID; }
