/*
 * Hands out voice numbers from one atomic counter for the process, starting at 1 because 0 means
 * no voice.
 */
#include "platform/audio/AudioBackend.h"

#include <atomic>

VoiceId AudioBackend::NextVoiceId()
{
    static std::atomic<VoiceId> next{1};
    return next++;
}
