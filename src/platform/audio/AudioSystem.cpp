/*
 * Keeps the process's one sound back end in a single slot. Asking for the back end while the slot
 * is empty fills it with a null one, so callers always get a usable reference. Init, Shutdown and
 * Use destroy the previous back end, so such a reference must not be kept across them.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/log/Log.h"

namespace
{
std::unique_ptr<AudioBackend>& Slot()
{
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}

bool AudioSystem::Init(bool headless)
{
    // The old device is closed before another is opened.
    Slot().reset();
    if (!headless)
    {
        if (auto al = OpenALBackend::Open())
        {
            Log::InfoF("Audio: OpenAL Soft on {}", al->deviceName());
            Slot() = std::move(al);
            return true;
        }
        Log::Info("Audio: no device, sound is off");
    }
    Slot() = std::make_unique<NullAudioBackend>();
    return false;
}

void AudioSystem::Shutdown() { Slot().reset(); }

AudioBackend& AudioSystem::Backend()
{
    if (!Slot()) Slot() = std::make_unique<NullAudioBackend>();
    return *Slot();
}

NullAudioBackend* AudioSystem::Null() { return dynamic_cast<NullAudioBackend*>(&Backend()); }

bool AudioSystem::hasDevice() { return Backend().isDevice(); }

void AudioSystem::Use(std::unique_ptr<AudioBackend> backend) { Slot() = std::move(backend); }
