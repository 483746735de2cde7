/*
 * Builds the shared recorder on first use and totals the durations it has noted.
 */
#include "platform/device/VibrationRecorder.h"

#include <numeric>

VibrationRecorder& VibrationRecorder::Global()
{
    static VibrationRecorder recorder;
    return recorder;
}

long long VibrationRecorder::totalMs() const { return std::accumulate(requests.begin(), requests.end(), 0LL); }
