#pragma once

#include "media/SampleHistory.h"

#include <array>

struct kiss_fftr_state;

// 1024-sample FFT under a Hann window into 512 magnitudes. A full-scale sine centred
// on a bin reads 1.0 there; bin k lies at k × rate / 1024 Hz.
class SpectrumAnalyzer {
public:
    static constexpr int kBins = SampleHistory::kSize / 2;

    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    void analyze(const SampleHistory::Samples& samples, std::array<float, kBins>& magnitudes);

private:
    kiss_fftr_state* fft_;
    SampleHistory::Samples window_;
};
