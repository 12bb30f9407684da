#pragma once

#include "media/PeakingFilter.h"

#include <array>

// Ten peaking bands at fixed centres, 18 semitones wide each.
class Equalizer {
public:
    static constexpr int kBands = 10;
    static constexpr std::array<int, kBands> kCentresHz{80,   170,  320,   600,   1000,
                                                         3000, 6000, 12000, 14000, 16000};
    static constexpr double kBandwidthSemitones = 18;
    static constexpr int kMinGainDb = -15;
    static constexpr int kMaxGainDb = 15;

    static int clampGain(int gainDb);

    explicit Equalizer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    // Bands at 0 dB, and bands the sample rate cannot carry, are left out.
    void setGains(const std::array<int, kBands>& gainsDb);
    void process(float* stereo, int frames);
    int activeBands() const;

private:
    int sampleRate_;
    std::array<PeakingFilter, kBands> filters_;
    std::array<bool, kBands> active_{};
    std::array<int, kBands> gains_{};
};
