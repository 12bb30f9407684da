/*
 * Precomputes a Hann window once. Each analysis multiplies the samples by it, runs a real FFT, and
 * turns each of the first 512 complex bins into a scaled magnitude.
 */
#include "media/SpectrumAnalyzer.h"

#include <cmath>
#include <kiss_fftr.h>
#include <numbers>

SpectrumAnalyzer::SpectrumAnalyzer() : fft_(kiss_fftr_alloc(SampleHistory::kSize, 0, nullptr, nullptr))
{
    for (int i = 0; i < SampleHistory::kSize; ++i)
        window_[size_t(i)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / SampleHistory::kSize));
}

SpectrumAnalyzer::~SpectrumAnalyzer()
{
    kiss_fftr_free(fft_);
}

void SpectrumAnalyzer::analyze(const SampleHistory::Samples& samples,
                               std::array<float, kBins>& magnitudes)
{
    SampleHistory::Samples windowed;
    for (size_t i = 0; i < windowed.size(); ++i)
        windowed[i] = samples[i] * window_[i];
    std::array<kiss_fft_cpx, kBins + 1> bins;
    // Fills 513 bins, from 0 to Nyquist; the last one goes unused.
    kiss_fftr(fft_, windowed.data(), bins.data());
    // The Hann window sums to N/2, and a sine's energy splits over ±f: 4/N restores its amplitude.
    constexpr float scale = 4.0f / SampleHistory::kSize;
    // A sine of amplitude 0.5 centred on a bin gives a raw magnitude of 128, and 128 × 1/256
    // restores 0.5.
    for (int k = 0; k < kBins; ++k)
        magnitudes[size_t(k)] = scale * std::hypot(bins[size_t(k)].r, bins[size_t(k)].i);
}
