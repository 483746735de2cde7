#pragma once
#include <functional>

union SDL_Event;

/// Turns the window's SDL events into the application's pause, resume and
/// quit, and forwards every event untranslated. Losing focus or being
/// minimised pauses (once), getting both back resumes; closing pauses first,
/// then quits.
class WindowEvents
{
public:
    std::function<void(bool paused)> onPause;
    std::function<void()> onQuit;
    std::function<void(const SDL_Event&)> onEvent;

    /// Handles one event.
    void Handle(const SDL_Event& e);
    bool isOpen() const { return open; }
    bool isPaused() const { return paused; }

private:
    void SetPaused(bool p);

    bool open = true;
    bool paused = false;
    bool focused = true;
    bool minimised = false;
};
