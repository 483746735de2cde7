#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/FramePacer.h"
#include "platform/render/WindowEvents.h"

union SDL_Event;
struct SDL_Window;

/// What a window is opened with.
struct WindowSettings
{
    std::string title = "Pantry Run";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    int targetFrameRate = 60;  ///< frames per second; 0 or less: unpaced
};

/// The game window: SDL2 with an OpenGL 3.3 core context (depth and stencil
/// buffers, vsync off; frames are paced to the target frame rate instead).
/// Only window runs make one: headless runs never touch SDL video.
///
/// A window run's loop:
///   renderer.UseOpenGL();            // after Open, with the context current
///   while (window->PumpEvents()) {   // pause / resume / quit, raw events to input
///       window->WaitForNextFrame();
///       renderer.SetViewSize(window->width(), window->height());
///       scene.Frame(realSecondsSinceLastFrame);
///       window->Present();
///   }
class Window
{
public:
    /// Opens the window and its context; nullptr with `error` set on failure.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Application pause: true when focus is lost or the window is minimised, false when it comes back.
    void SetPauseCallback(std::function<void(bool paused)> fn) { events.onPause = std::move(fn); }
    /// Called once when the window is closed (after the pause).
    void SetQuitCallback(std::function<void()> fn) { events.onQuit = std::move(fn); }
    /// Every SDL event, untranslated (the input module reads keys, mouse, touch and controllers).
    void SetEventCallback(std::function<void(const SDL_Event&)> fn) { events.onEvent = std::move(fn); }

    /// Handles all pending events (pause, resume, quit, then the event callback); false once closed.
    bool PumpEvents();
    /// Shows the drawn frame (swaps the buffers).
    void Present();
    /// Sleeps until the next frame is due under the frame-rate target, then marks it started.
    void WaitForNextFrame();
    /// Seconds on a steady clock since the window opened.
    double Now() const;

    void SetTargetFrameRate(int framesPerSecond) { pacer.SetTarget(framesPerSecond); }
    int targetFrameRate() const { return pacer.target(); }
    /// Switches between a desktop-sized full-screen window and a normal one.
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen); }
    bool isFullScreen() const { return fullScreen; }
    /// Drawable size in pixels.
    int width() const;
    int height() const;
    bool isOpen() const { return events.isOpen(); }
    /// Captures (hides and locks) the mouse pointer for looking around, or releases it.
    void SetPointerCaptured(bool on);
    SDL_Window* handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool fullScreen = false;
    FramePacer pacer;
    WindowEvents events;
};
