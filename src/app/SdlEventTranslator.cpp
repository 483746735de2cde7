/*
 * Turns one SDL event into at most one game input event by a switch on its type. Key, button and
 * axis codes are looked up through SdlInputMap, and an empty lookup ends in nullopt, so unmapped
 * ones go no further. The only state kept between calls is fingers, which links SDL's finger ids
 * to small numbers, so the events of a touch must arrive in order through the same translator.
 */
#include "app/SdlEventTranslator.h"

#include <SDL.h>

#include "platform/input/SdlInputMap.h"

std::optional<InputEvent> SdlEventTranslator::Translate(const SDL_Event& e, glm::vec2 screen)
{
    InputEvent out;
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (e.key.repeat) return std::nullopt;
        auto k = SdlInputMap::KeyFromScancode(e.key.keysym.scancode);
        if (!k) return std::nullopt;
        return InputEvent::Key(*k, e.type == SDL_KEYDOWN);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // SDL can report a touch as mouse input too. The finger cases below already deliver it, so
        // letting this through would count one tap twice.
        if (SdlInputMap::IsTouchEmulatedMouse(e.button.which)) return std::nullopt;
        auto b = SdlInputMap::MouseButtonFromSdl(e.button.button);
        if (!b) return std::nullopt;
        out.kind = InputEventKind::MouseButton;
        out.code = static_cast<int>(*b);
        out.down = e.type == SDL_MOUSEBUTTONDOWN;
        out.position = SdlInputMap::ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, screen.y);
        return out;
    }
    case SDL_MOUSEMOTION:
        if (SdlInputMap::IsTouchEmulatedMouse(e.motion.which)) return std::nullopt;
        out.kind = InputEventKind::MouseMove;
        out.position = SdlInputMap::ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, screen.y);
        out.delta = SdlInputMap::ToScreenDelta({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
        return out;
    case SDL_MOUSEWHEEL:
        out.kind = InputEventKind::Wheel;
        out.value = static_cast<float>(e.wheel.y);
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const auto dev = static_cast<int64_t>(e.tfinger.fingerId);
        out.kind = InputEventKind::Touch;
        // SDL gives finger positions as fractions of the window, so both screen dimensions are
        // needed, where the mouse needs just the height.
        out.position = SdlInputMap::TouchToScreen({e.tfinger.x, e.tfinger.y}, screen);
        if (e.type == SDL_FINGERDOWN)
        {
            out.code = fingers.Begin(dev);
            out.phase = TouchPhase::Began;
        }
        else
        {
            out.code = e.type == SDL_FINGERMOTION ? fingers.Find(dev) : fingers.End(dev);
            out.phase = e.type == SDL_FINGERMOTION ? TouchPhase::Moved : TouchPhase::Ended;
        }
        // Finger numbers start at 1, so zero or less means there is no usable number and the event
        // is dropped, even though its kind and position are already filled in.
        if (out.code <= 0) return std::nullopt;
        return out;
    }
    case SDL_CONTROLLERDEVICEADDED:
        out.kind = InputEventKind::ControllerAdded;
        // For this event SDL puts a device index in which, not an instance id. The removed case
        // below leaves code at its default.
        out.code = e.cdevice.which;
        return out;
    case SDL_CONTROLLERDEVICEREMOVED: out.kind = InputEventKind::ControllerRemoved; return out;
    case SDL_CONTROLLERAXISMOTION:
    {
        auto a = SdlInputMap::ControllerAxisFromSdl(e.caxis.axis);
        if (!a) return std::nullopt;
        out.kind = InputEventKind::ControllerAxis;
        out.code = static_cast<int>(*a);
        out.value = SdlInputMap::ControllerAxisValue(e.caxis.axis, e.caxis.value);
        return out;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        auto b = SdlInputMap::ControllerButtonFromSdl(e.cbutton.button);
        if (!b) return std::nullopt;
        out.kind = InputEventKind::ControllerButton;
        out.code = static_cast<int>(*b);
        out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
        return out;
    }
    default: return std::nullopt;
    }
}
