#pragma once
#include <vector>

/// Keeps every vibration request of the run, in order, so tests and the
/// script report can read how many were asked for and how long each was.
class VibrationRecorder
{
public:
    /// The process-wide recorder that `Vibrate::DoVibrate` writes to.
    static VibrationRecorder& Global();

    /// Notes one request of `ms` milliseconds.
    void Record(long long ms) { requests.push_back(ms); }
    /// Number of requests so far.
    int count() const { return static_cast<int>(requests.size()); }
    /// Durations in milliseconds, oldest first.
    const std::vector<long long>& durations() const { return requests; }
    /// Sum of all durations (milliseconds).
    long long totalMs() const;
    void Clear() { requests.clear(); }

private:
    std::vector<long long> requests;
};
