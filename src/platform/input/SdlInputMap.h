#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"

/// Translation of SDL's key, mouse and controller codes into the input
/// module's own codes, for the window's event loop. Plain integers in, so
/// callers need not include SDL here; nothing in it starts SDL.
class SdlInputMap
{
public:
    /// The key for an SDL key symbol (SDL_Keycode, layout-aware), if we have one.
    static std::optional<KeyCode> KeyFromKeycode(int sdlKeycode);
    /// The key for an SDL scancode (physical position, US layout names), if we have one.
    static std::optional<KeyCode> KeyFromScancode(int sdlScancode);
    /// The button for an SDL mouse button number (SDL_BUTTON_LEFT...), if we have one.
    static std::optional<MouseButton> MouseButtonFromSdl(int sdlButton);
    /// The axis for an SDL_GameControllerAxis, if we have one.
    static std::optional<ControllerAxis> ControllerAxisFromSdl(int sdlAxis);
    /// The button for an SDL_GameControllerButton, if we have one.
    static std::optional<ControllerButton> ControllerButtonFromSdl(int sdlButton);
    /// An SDL axis reading (-32768..32767) as our value: sticks -1..1 with up
    /// positive (SDL's y grows downwards), triggers 0..1.
    static float ControllerAxisValue(int sdlAxis, int raw);
    /// A window point in SDL's pixels (y down from the top-left) as a screen
    /// point with y up from the bottom-left; `screenHeight` in the same pixels.
    static glm::vec2 ToScreen(glm::vec2 sdlPoint, float screenHeight);
    /// An SDL touch point (normalised 0..1, y down) as a screen point in pixels with y up.
    static glm::vec2 TouchToScreen(glm::vec2 normalised, glm::vec2 screenSize)
    {
        return {normalised.x * screenSize.x, (1.0f - normalised.y) * screenSize.y};
    }
    /// True for the mouse events SDL makes up from touches (`which` of a mouse
    /// event). Input routes touches itself, so the window drops these.
    static bool IsTouchEmulatedMouse(unsigned which);
    /// A mouse movement in SDL's pixels as one with y up.
    static glm::vec2 ToScreenDelta(glm::vec2 sdlDelta) { return {sdlDelta.x, -sdlDelta.y}; }
};
