#include "media/Equalizer.h"

#include <algorithm>

int Equalizer::clampGain(int gainDb)
{
    return std::clamp(gainDb, kMinGainDb, kMaxGainDb);
}

void Equalizer::setGains(const std::array<int, kBands>& gainsDb)
{
    for (int i = 0; i < kBands; ++i) {
        const int gain = clampGain(gainsDb[i]);
        if (gain == gains_[i])
            continue;
        gains_[i] = gain;
        const bool wasActive = active_[i];
        active_[i] = gain != 0
                     && filters_[i].design(sampleRate_, kCentresHz[i], kBandwidthSemitones / 12, gain);
        // A band that was left out holds a stale state; it starts from silence.
        if (active_[i] && !wasActive)
            filters_[i].reset();
    }
}

void Equalizer::process(float* stereo, int frames)
{
    std::array<PeakingFilter*, kBands> bands;
    int count = 0;
    for (int i = 0; i < kBands; ++i)
        if (active_[i])
            bands[size_t(count++)] = &filters_[size_t(i)];
    // Sample by sample through all bands: band k of one sample overlaps band k + 1 of the
    // one before, where band after band would wait on each band's own recursion.
    for (int i = 0; i < frames; ++i) {
        double left = stereo[2 * i];
        double right = stereo[2 * i + 1];
        for (int k = 0; k < count; ++k)
            bands[size_t(k)]->tick(left, right);
        stereo[2 * i] = float(left);
        stereo[2 * i + 1] = float(right);
    }
}

int Equalizer::activeBands() const
{
    return int(std::count(active_.begin(), active_.end(), true));
}
