#pragma once
#include <string>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlControllers.h"
#include "platform/scene/Scene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

/// A game controller made by SDL itself (a virtual joystick of the game
/// controller type), opened by the game's own controller feed like any pad
/// plugged in: a press goes from SDL's device state through SDL's events,
/// the feed, the input state and the bindings. Pump() before every frame.
class VirtualPad
{
public:
    explicit VirtualPad(Scene& s) : scene(s)
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // SDL's device support keeps a system bus connection for the process's life.
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        const bool opened = SdlControllers::OpenAll();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        if (!opened)
        {
            why = std::string("SDL's controller support did not start: ") + SDL_GetError();
            return;
        }
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
        desc.name = "Test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
        {
            why = std::string("no virtual joystick: ") + SDL_GetError();
            return;
        }
        joystick = SDL_JoystickOpen(index);
        if (!joystick) why = std::string("the virtual joystick does not open: ") + SDL_GetError();
        Pump();  // the device-added event: the feed opens it as a controller
    }
    ~VirtualPad()
    {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    }
    /// Empty when the pad is usable, else why not.
    const std::string& problem() const { return why; }

    /// Holds or lets go a button (an SDL_GameControllerButton).
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    /// Sets an axis (an SDL_GameControllerAxis) to a raw SDL reading.
    void Axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, a, value); }
    /// Hands SDL's pending events to the game's controller feed.
    void Pump()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlControllers::Feed(Input::Of(scene), e);
    }

private:
    Scene& scene;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    std::string why;
};
