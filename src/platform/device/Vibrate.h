#pragma once

/// The vibration bridge. On the desktop a request rumbles the first connected
/// game controller for that long, when the window has started SDL's
/// game-controller support; otherwise it does nothing. Every request is also
/// noted in `VibrationRecorder::Global()`. Returns at once; main thread only.
class Vibrate
{
public:
    /// Asks for a vibration of `ms` milliseconds (requests of 0 or less are noted but do nothing).
    static void DoVibrate(long long ms);
    /// True when the last request reached a controller.
    static bool lastReachedDevice();
    /// Lets go of the controller kept for rumbling (the window calls this before it quits SDL).
    static void Release();
};
