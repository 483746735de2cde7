/*
 * Keeps the process-wide requests in file-local variables that setters write and getters read
 * back. The frame-rate target is also pushed to the current scene's clock when there is one.
 */
#include "platform/device/Application.h"

#include "platform/scene/Scene.h"

namespace
{
bool quitting = false;
int frameRateTarget = -1;
bool wantFullScreen = false;
int width = 0;
int height = 0;
int screenRequests = 0;
}

void Application::Quit() { quitting = true; }
bool Application::quitRequested() { return quitting; }
void Application::ClearQuit() { quitting = false; }

int Application::targetFrameRate() { return frameRateTarget; }

void Application::SetTargetFrameRate(int fps)
{
    // Zero and negative rates collapse to -1, so readers meet a single "no target" value: 0
    // becomes -1, 60 stays 60.
    frameRateTarget = fps <= 0 ? -1 : fps;
    if (Scene::CurrentOrNull()) Time::SetTargetFrameRate(frameRateTarget);
}

bool Application::fullScreen() { return wantFullScreen; }

void Application::SetFullScreen(bool on)
{
    wantFullScreen = on;
    ++screenRequests;
}

void Application::SetWindowSize(int w, int h)
{
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    ++screenRequests;
}

int Application::requestedWidth() { return width; }
int Application::requestedHeight() { return height; }
int Application::screenRequestCount() { return screenRequests; }
