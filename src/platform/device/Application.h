#pragma once

/// Application services the game asks of the platform: quitting, the frame
/// rate target and full screen. The game sets requests here; the app's frame
/// loop and the window read them. Main thread only.
class Application
{
public:
    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    /// True once Quit has been asked for.
    static bool quitRequested();
    /// Forgets a quit request (a fresh run in the same process, tests).
    static void ClearQuit();

    /// The frame-rate target in frames per second (-1: none, run as fast as allowed).
    static int targetFrameRate();
    /// Sets the frame-rate target (frames per second; -1 for none), also on the current scene's clock.
    static void SetTargetFrameRate(int fps);

    /// True when full screen has been asked for.
    static bool fullScreen();
    /// Asks for full screen at the display's resolution (true) or a window (false).
    static void SetFullScreen(bool on);
    /// Asks for a window of this size in pixels (applied when not full screen).
    static void SetWindowSize(int width, int height);
    /// The window size last asked for (0 × 0: the window's own choice).
    static int requestedWidth();
    static int requestedHeight();
    /// Grows by one with every full-screen or size request, so the window can tell a new one.
    static int screenRequestCount();
};
