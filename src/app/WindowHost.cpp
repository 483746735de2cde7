#include "app/WindowHost.h"

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/device/Application.h"
#include "platform/input/FingerNumbers.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/SdlInputMap.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/ui/UIRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

struct WindowHost::Fingers
{
    FingerNumbers numbers;
};

WindowHost::WindowHost(const Options& o) : options(o), fingers(std::make_unique<Fingers>()) {}

WindowHost::~WindowHost()
{
    if (scene)
        if (auto* ui = scene->FindService<UIRenderer>()) ui->ReleaseGpu();
    if (scene)
        if (auto* r = scene->FindService<Renderer>()) r->SetBackend(nullptr);
    window.reset();
}

bool WindowHost::Open(Scene& s, std::string& error)
{
    scene = &s;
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

    window->SetPauseCallback([this](bool paused) {
        if (paused) Input::Of(*scene).OnFocusLost();
        scene->Pause(paused);
    });
    window->SetQuitCallback([this] { closed = true; });
    window->SetEventCallback([this](const SDL_Event& e) { OnEvent(e); });
    SyncScreen();
    Log::Info("Window open: " + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
              " (Esc releases the mouse, F11 toggles full screen)");
    return true;
}

void WindowHost::SyncScreen()
{
    int w = window->width(), h = window->height();
    Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    scene->Service<Renderer>().SetViewSize(w, h);
}

bool WindowHost::Pump()
{
    if (closed || !window->PumpEvents()) return false;
    if (Application::quitRequested()) return false;
    // The mouse is captured for looking while the input state says so.
    window->SetPointerCaptured(Input::Of(*scene).pointerCaptured());
    int fps = scene->clock.targetFrameRate;
    if (fps != window->targetFrameRate()) window->SetTargetFrameRate(fps);
    SyncScreen();
    return !closed;
}

double WindowHost::FrameSeconds()
{
    double now = window->Now();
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
    Input& in = Input::Of(*scene);
    float screenH = static_cast<float>(window->height());
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        {
            window->ToggleFullScreen();
            break;
        }
        if (e.key.repeat) break;
        if (auto k = SdlInputMap::KeyFromScancode(e.key.keysym.scancode)) in.OnKey(*k, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (SdlInputMap::IsTouchEmulatedMouse(e.button.which)) break;
        in.OnMouseMove(SdlInputMap::ToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, screenH), {0, 0});
        if (auto b = SdlInputMap::MouseButtonFromSdl(e.button.button)) in.OnMouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (SdlInputMap::IsTouchEmulatedMouse(e.motion.which)) break;
        in.OnMouseMove(SdlInputMap::ToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, screenH),
                       SdlInputMap::ToScreenDelta({static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)}));
        break;
    case SDL_MOUSEWHEEL:
        in.OnWheel(static_cast<float>(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        if (!touchSeen)
        {
            // On a touch screen the view is steered by the look pad, not by capturing a mouse.
            touchSeen = true;
            TouchControls::Of(*scene).bindings().captureOnClick = false;
        }
        glm::vec2 size{static_cast<float>(window->width()), screenH};
        glm::vec2 p = SdlInputMap::TouchToScreen({e.tfinger.x, e.tfinger.y}, size);
        int64_t dev = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            in.OnTouch(fingers->numbers.Begin(dev), TouchPhase::Began, p);
        else if (e.type == SDL_FINGERMOTION)
        {
            int id = fingers->numbers.Find(dev);
            if (id > 0) in.OnTouch(id, TouchPhase::Moved, p);
        }
        else
        {
            int id = fingers->numbers.End(dev);
            if (id > 0) in.OnTouch(id, TouchPhase::Ended, p);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        in.OnControllerRemoved();
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (auto a = SdlInputMap::ControllerAxisFromSdl(e.caxis.axis))
            in.OnControllerAxis(*a, SdlInputMap::ControllerAxisValue(e.caxis.axis, e.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = SdlInputMap::ControllerButtonFromSdl(e.cbutton.button))
            in.OnControllerButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}
