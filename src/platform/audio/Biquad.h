#pragma once

/// A second-order filter (the usual audio "biquad"), one sample at a time.
/// Frequencies are in Hz, at the sample rate the filter was made for.
class Biquad
{
public:
    /// Passes everything (the default).
    Biquad() = default;
    static Biquad LowPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad HighPass(double sampleRate, double cutoff, double q = 0.7071);
    /// Band pass with a peak gain of 1 at `centre`.
    static Biquad BandPass(double sampleRate, double centre, double q);

    /// Filters one sample.
    float Process(float x);
    /// Clears the filter's memory.
    void Reset() { x1 = x2 = y1 = y2 = 0.0; }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
