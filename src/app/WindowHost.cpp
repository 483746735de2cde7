/*
 * Connects a scene to a window, an OpenGL backend and SDL input. Open must succeed before Pump,
 * FrameSeconds or Present, since these use the window directly. Input comes back through the
 * callbacks set in Open and reaches the game via entry, while Pump also keeps mouse capture, frame
 * rate and view size in step. Present then shows the frame and waits.
 */
#include "app/WindowHost.h"

#include <SDL.h>

#include "app/InputEntry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/ui/UIRenderer.h"
#include "platform/scene/Scene.h"

WindowHost::WindowHost(const Options& o, InputEntry* e) : options(o), entry(e) {}

WindowHost::~WindowHost()
{
    // GPU objects are released while the window still exists, because OpenGL calls need a live
    // context. scene is null if Open never ran.
    if (scene)
        if (auto* ui = scene->FindService<UIRenderer>()) ui->ReleaseGpu();
    if (scene)
        if (auto* r = scene->FindService<Renderer>()) r->SetBackend(nullptr);
    window.reset();
}

bool WindowHost::Open(Scene& s, std::string& error)
{
    scene = &s;
    if (!entry)
    {
        // No entry was passed in, so the host owns one. entry then points at it, and the rest of
        // the code need not tell the two cases apart.
        ownEntry = std::make_unique<InputEntry>(s);
        entry = ownEntry.get();
    }
    WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.fullScreen = options.fullscreen;
    ws.targetFrameRate = s.clock.targetFrameRate > 0 ? s.clock.targetFrameRate : 60;
    window = Window::Open(ws, error);
    if (!window) return false;
    auto backend = GLRenderBackend::Create(error);
    if (!backend) return false;
    Renderer& renderer = s.Service<Renderer>();
    renderer.SetBackend(std::move(backend));
    auto& ui = s.Service<UIRenderer>();
    if (!ui.Load(error) || !ui.InitGpu(error)) return false;
    renderer.SetOverlay(ui.Overlay());

    AudioSystem::Init(false);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);

    // These callbacks capture this and go through entry, so an entry passed in must outlive the
    // window.
    window->SetPauseCallback([this](bool paused) { entry->Deliver(InputEvent::Focus(paused)); });
    window->SetQuitCallback([this] {
        closed = true;
        entry->Deliver(InputEvent::Quit());
    });
    window->SetEventCallback([this](const SDL_Event& e) { OnEvent(e); });
    SyncScreen();
    Log::Info("Window open: " + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
              " (Esc releases the mouse, F11 toggles full screen)");
    return true;
}

void WindowHost::SyncScreen()
{
    const glm::vec2 size{static_cast<float>(window->width()), static_cast<float>(window->height())};
    if (size == lastScreen) return;
    lastScreen = size;
    entry->Deliver(InputEvent::Screen(size));
}

bool WindowHost::Pump()
{
    if (closed || !window->PumpEvents()) return false;
    // A quit requested through Application makes Pump return false while closed can still be
    // false, so Closed() does not cover this case.
    if (Application::quitRequested()) return false;
    // The mouse is captured for looking while the input state says so (not
    // while a recording plays: the viewer's mouse takes no part in it).
    window->SetPointerCaptured(Input::Of(*scene).pointerCaptured() && !entry->isReplaying());
    int fps = scene->clock.targetFrameRate;
    if (fps != window->targetFrameRate()) window->SetTargetFrameRate(fps);
    SyncScreen();
    return !closed;
}

double WindowHost::FrameSeconds()
{
    double now = window->Now();
    // lastTime starts at -1, so the first frame counts as 1/60 s. A later stall of 2.5 s gives
    // 0.1, yet lastTime takes the real time, so the other 2.4 s are not made up.
    double dt = lastTime < 0 ? 1.0 / 60.0 : now - lastTime;
    lastTime = now;
    return std::min(dt, 0.1);
}

void WindowHost::Present()
{
    window->Present();
    window->WaitForNextFrame();
}

void WindowHost::Screenshot(const std::string& path) { scene->Service<Renderer>().RequestScreenshot(path); }

bool WindowHost::HasPendingScreenshots() const
{
    return scene && scene->Service<Renderer>().HasPendingScreenshots();
}

void WindowHost::OnEvent(const SDL_Event& e)
{
    // F11 is used up here and its press does not reach the game; the release still goes on to the
    // translator.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
    {
        window->ToggleFullScreen();
        return;
    }
    // SDL reports axes and buttons only for opened controllers, so one plugged in later is opened
    // here.
    if (e.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(e.cdevice.which);
    const glm::vec2 screen{static_cast<float>(window->width()), static_cast<float>(window->height())};
    if (std::optional<InputEvent> input = translator.Translate(e, screen)) entry->Deliver(*input);
}
