/*
 * Opens an SDL window with an OpenGL context, feeds its events to WindowEvents and paces its
 * frames through FramePacer. Open acquires SDL's subsystems, the window and the context in that
 * order, and the destructor releases them in reverse. Each loop pass pumps events, waits, draws
 * and presents, all on the context that Open made current.
 */
#include "platform/render/Window.h"

#include <malloc.h>

#include <chrono>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // A software rasteriser allocates its vertex buffers afresh for every
    // draw. Under the C library's defaults blocks that big are mapped and
    // unmapped each time, so every frame faults in new pages; keep them in
    // the heap instead (and give memory back only past a generous margin).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Setting either limit also stops glibc from adjusting the mmap threshold by itself. The two
    // values are 32 MiB and 64 MiB.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 settings.width, settings.height, flags);
    if (!w->window)
    {
        error = std::string("window: ") + SDL_GetError();
        // With neither handle set the destructor skips its own quit, so the subsystems are
        // released here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context)
    {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    // The version is encoded as major * 10 + minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // our own pacing
    w->fullScreen = settings.fullScreen;
    w->pacer.SetTarget(settings.targetFrameRate);
    return w;
}

Window::~Window()
{
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (window || context) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) events.Handle(e);
    return events.isOpen();
}

void Window::Present() { SDL_GL_SwapWindow(window); }

double Window::Now() const
{
    // Zero is the moment of the first call, and the static start is shared by all Window objects.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Window::WaitForNextFrame()
{
    double wait = pacer.WaitTime(Now());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // Reads the clock again, because the sleep may overrun the requested wait.
    pacer.FrameStarted(Now());
}

void Window::SetFullScreen(bool on)
{
    // The flag changes only when SDL succeeds, so ToggleFullScreen works from the mode actually in
    // force.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen = on;
}

int Window::width() const
{
    int w = 0, h = 0;
    // Counts pixels, which can exceed the window's size in screen units on a high-DPI display.
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::height() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void Window::SetPointerCaptured(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }
