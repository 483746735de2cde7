#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend;

/// The process-wide choice of sound output, made once at start by the app:
/// OpenAL Soft for a window run, the null back end for headless runs and
/// tests. Until `Init` is called the null back end is in use, so nothing
/// ever opens a device by accident. Main thread only.
class AudioSystem
{
public:
    /// Chooses the back end. Headless: the null back end, no device is touched.
    /// Otherwise opens the default device; without one, logs
    /// "Audio: no device, sound is off" once and uses the null back end.
    /// Returns true when sound reaches a device.
    static bool Init(bool headless);
    /// Drops the back end (closing any device); the null back end takes over.
    static void Shutdown();
    /// The back end in use.
    static AudioBackend& Backend();
    /// The null back end when it is the one in use, else nullptr (tests read its records).
    static NullAudioBackend* Null();
    /// True when sound reaches a device.
    static bool hasDevice();
    /// Puts a given back end in use (tests; the app uses Init).
    static void Use(std::unique_ptr<AudioBackend> backend);
};
