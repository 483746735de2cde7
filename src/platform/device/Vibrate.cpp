#include "platform/device/Vibrate.h"

#include <SDL.h>

#include <algorithm>

#include "platform/device/VibrationRecorder.h"

namespace
{
SDL_GameController* pad = nullptr;
bool reached = false;

// The first attached game controller, opened once and kept (closing it would
// cut its rumble short). Only when the window has started controller support.
SDL_GameController* Controller()
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    {
        pad = nullptr;  // SDL was shut down (or never started): any old handle is gone
        return nullptr;
    }
    if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if ((pad = SDL_GameControllerOpen(i))) break;
    return pad;
}
}

void Vibrate::DoVibrate(long long ms)
{
    VibrationRecorder::Global().Record(ms);
    reached = false;
    if (ms <= 0) return;
    if (SDL_GameController* c = Controller())
    {
        auto duration = static_cast<Uint32>(std::min<long long>(ms, 60'000));
        reached = SDL_GameControllerRumble(c, 0xC000, 0xFFFF, duration) == 0;
    }
}

bool Vibrate::lastReachedDevice() { return reached; }

void Vibrate::Release()
{
    if (pad && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad);
    pad = nullptr;
}
