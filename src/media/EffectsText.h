#pragma once

#include "media/Equalizer.h"

#include <QString>
#include <array>

// The effects as one line of text for the settings: two hexadecimal digits of reverb
// level (0 while reverb is off), then eight per band gain in dB as a 32-bit two's
// complement, 82 upper-case digits in all.
struct EffectsText {
    static constexpr int kLength = 2 + 8 * Equalizer::kBands;

    int reverbLevel = 0;
    std::array<int, Equalizer::kBands> bandGains{};

    QString toString() const;
    // A missing or damaged field reads as 0; values are not range-checked here.
    static EffectsText parse(const QString& text);
};
