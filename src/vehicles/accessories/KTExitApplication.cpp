/*
 * Polls two configurable keys each frame, one to quit and one to flip full screen, and keeps the
 * last windowed size so that leaving full screen can restore it.
 */
#include "vehicles/accessories/KTExitApplication.h"

#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

void KTExitApplication::RememberScreen()
{
    if (const Renderer* r = scene().FindService<Renderer>())
    {
        screenWidth = r->viewWidth();
        screenHeight = r->viewHeight();
    }
}

void KTExitApplication::OnStart() { RememberScreen(); }

void KTExitApplication::OnUpdate()
{
    const Input& input = Input::Of(scene());
    if (quitKey != KeyCode::None && input.GetKeyDown(quitKey)) Application::Quit();
    if (fullscreenKey != KeyCode::None && input.GetKeyDown(fullscreenKey)) ToggleFullscreen();
}

void KTExitApplication::ToggleFullscreen()
{
    const bool was = isFullscreen;
    isFullscreen = !isFullscreen;
    if (was)
    {
        Application::SetFullScreen(false);
        Application::SetWindowSize(screenWidth, screenHeight);
    }
    else
    {
        // Read before the switch, while the view still has the window's size; this is what the way
        // back restores.
        RememberScreen();
        Application::SetFullScreen(true);
    }
}
