/*
 * Keeps focus and minimised state apart, derives one pause flag from them, and calls back only
 * when that flag changes.
 */
#include "platform/render/WindowEvents.h"

#include <SDL.h>

void WindowEvents::SetPaused(bool p)
{
    if (p == paused) return;
    paused = p;
    if (onPause) onPause(p);
}

void WindowEvents::Handle(const SDL_Event& e)
{
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
    {
        // SDL can send both a window close and a quit; only the first one has an effect.
        if (!open) return;
        SetPaused(true);
        open = false;
        if (onQuit) onQuit();
        return;
    }
    if (e.type == SDL_WINDOWEVENT)
    {
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        default: break;
        }
        // A minimised, unfocused window that is restored stays paused until focus returns too.
        if (open) SetPaused(!focused || minimised);
    }
    if (onEvent) onEvent(e);
}
