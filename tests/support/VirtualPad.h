#pragma once
#include <string>

#include <SDL.h>

#include "app/InputEntry.h"
#include "app/SdlEventTranslator.h"
#include "platform/scene/Scene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

/// A game controller made by SDL itself (a virtual joystick of the game
/// controller type), opened like any pad plugged in: a press goes from SDL's
/// device state through SDL's events, the window's event translator and the
/// program's one input entry to the input state and the bindings. Pump()
/// before every frame.
class VirtualPad
{
public:
    explicit VirtualPad(Scene& s) : scene(s), entry(s)
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // SDL's device support keeps a system bus connection for the process's life.
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        const bool opened = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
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
        Pump();  // the device-added event: opened as a controller, as the window does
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
    /// Hands SDL's pending events to the game as the window does.
    void Pump()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            if (e.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(e.cdevice.which);
            if (std::optional<InputEvent> input = translator.Translate(e, {1920.0f, 1080.0f})) entry.Deliver(*input);
        }
    }

private:
    Scene& scene;
    InputEntry entry;
    SdlEventTranslator translator;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    std::string why;
};
