/*
 * Computes the bell filter's coefficients from the sample rate, centre, bandwidth and gain; tick
 * in the header runs them on each frame.
 */
#include "media/PeakingFilter.h"

#include <cmath>
#include <numbers>

bool PeakingFilter::design(double sampleRate, double centreHz, double bandwidthOctaves,
                           double gainDb)
{
    // Pass-through is set first, so every false return leaves the filter passing sound unchanged.
    // The negated comparisons also refuse NaN.
    b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
    if (!(sampleRate > 0) || !(centreHz > 0) || centreHz >= sampleRate / 2)
        return false;
    const double w0 = 2 * std::numbers::pi * centreHz / sampleRate;
    const double sinW0 = std::sin(w0);
    const double cosW0 = std::cos(w0);
    // Bandwidth in octaves between the half-gain points, warped by the bilinear transform.
    const double alpha = sinW0 * std::sinh(std::numbers::ln2 / 2 * bandwidthOctaves * w0 / sinW0);
    // a is the square root of the linear gain: +12 dB gives about 1.995.
    const double a = std::pow(10.0, gainDb / 40);
    const double a0 = 1 + alpha / a;
    const double b0 = (1 + alpha * a) / a0;
    const double b1 = -2 * cosW0 / a0;
    const double b2 = (1 - alpha * a) / a0;
    // Every coefficient is divided by a0, so the leading denominator term is 1. For this shape a1
    // equals b1, which is why b1 is also stored as a1.
    const double a2 = (1 - alpha / a) / a0;
    // Coefficients are stored only when all of them are finite.
    if (!std::isfinite(b0) || !std::isfinite(b1) || !std::isfinite(b2) || !std::isfinite(a2))
        return false;
    b0_ = b0, b1_ = b1, b2_ = b2, a1_ = b1, a2_ = a2;
    return true;
}
