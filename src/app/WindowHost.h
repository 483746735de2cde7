#pragma once
#include <memory>
#include <string>

#include "app/Options.h"

class Scene;
class Window;
union SDL_Event;

/// Runs the scene in a real window: OpenGL rendering with the UI drawn on
/// top, sound through the audio device, and SDL's keyboard, mouse, touch and
/// controller events fed to the input state.
class WindowHost
{
public:
    explicit WindowHost(const Options& options);
    ~WindowHost();
    /// Opens the window and attaches the GL renderer and UI drawing to the scene.
    /// False (with a reason) when no window can be opened.
    bool Open(Scene& scene, std::string& error);
    /// Handles events; false once the window was closed.
    bool Pump();
    /// Real seconds since the previous frame (capped, so a stall is not a leap).
    double FrameSeconds();
    /// After a frame: shows it and waits for the next frame's turn.
    void Present();
    bool Closed() const { return closed; }
    /// Asks for a PNG of the next drawn frame.
    void Screenshot(const std::string& path);
    bool HasPendingScreenshots() const;

private:
    void OnEvent(const SDL_Event& e);
    void SyncScreen();

    Options options;
    Scene* scene = nullptr;
    std::unique_ptr<Window> window;
    double lastTime = -1.0;
    bool closed = false;
    struct Fingers;
    std::unique_ptr<Fingers> fingers;
    bool touchSeen = false;
};
