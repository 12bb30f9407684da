#pragma once

#include "media/Equalizer.h"

#include <array>

// The effects a stream is to sound with, as the audio thread applies them.
struct EffectSettings {
    bool equalizer = false;
    std::array<int, Equalizer::kBands> bandGains{};  // dB
    bool reverb = false;
    int reverbLevel = 1;  // 0..32
};
