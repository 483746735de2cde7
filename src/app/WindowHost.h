#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/Options.h"
#include "app/SdlEventTranslator.h"

class InputEntry;
class Scene;
class Window;
union SDL_Event;

/// Runs the scene in a real window: OpenGL rendering with the UI drawn on
/// top, sound through the audio device, and SDL's keyboard, mouse, touch and
/// controller events handed to the game through its input entry (which a
/// recording listens at), together with focus changes, closing and the
/// view's size.
class WindowHost
{
public:
    /// `entry`: the door the window's input goes through; none: the window makes its own.
    explicit WindowHost(const Options& options, InputEntry* entry = nullptr);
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
    /// Hands the window's drawable size to the game when it changed.
    void SyncScreen();

    Options options;
    Scene* scene = nullptr;
    std::unique_ptr<Window> window;
    double lastTime = -1.0;
    bool closed = false;
    InputEntry* entry = nullptr;
    std::unique_ptr<InputEntry> ownEntry;
    SdlEventTranslator translator;
    glm::vec2 lastScreen{0.0f};
};
