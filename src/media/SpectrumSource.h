#pragma once

#include <array>

// What a spectrum display reads: the magnitudes of what is playing now.
class SpectrumSource {
public:
    static constexpr int kBins = 512;
    virtual ~SpectrumSource() = default;
    // 512 magnitudes from a 1024-sample FFT of the current output; false when
    // nothing plays (the display then shows silence).
    virtual bool GetSpectrum(std::array<float, kBins>& out) = 0;
};
