#include "media/Reverb.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDecaySeconds = 1.0;        // time to fall by 60 dB
constexpr double kHighFrequencyRatio = 0.1;  // decay of the highs relative to the lows
constexpr float kAllpassGain = 0.5f;

// Delay lengths in samples at 44.1 kHz: mutually far from multiples of each other, so the
// echoes do not pile up on the same instants. The right channel is offset a little.
constexpr std::array<int, 8> kCombDelays{1109, 1201, 1291, 1361, 1433, 1499, 1567, 1621};
constexpr std::array<int, 4> kAllpassDelays{557, 443, 347, 227};
constexpr int kStereoSpread = 23;

int scaled(int samplesAt44k, int sampleRate)
{
    return std::max(1, int(std::lround(samplesAt44k * (sampleRate / 44100.0))));
}

}  // namespace

Reverb::Reverb(int sampleRate)
{
    double energy = 0;
    for (int ch = 0; ch < 2; ++ch) {
        const int spread = ch == 0 ? 0 : kStereoSpread;
        CombBank& bank = combs_[size_t(ch)];
        for (int i = 0; i < kCombs; ++i) {
            const int length = scaled(kCombDelays[size_t(i)] + spread, sampleRate);
            bank.lines[size_t(i)].assign(size_t(length), 0.f);
            const double g = std::pow(10.0, -3.0 * length / (kDecaySeconds * sampleRate));
            // A one-pole low-pass in the loop: its loop gain at the top of the band is
            // g^(1/ratio), so the highs decay in ratio × the decay time.
            const double r = std::pow(g, 1.0 / kHighFrequencyRatio - 1.0);
            bank.feedback[size_t(i)] = float(g);
            bank.damping[size_t(i)] = float((1 - r) / (1 + r));
            if (ch == 0)
                energy += 1.0 / (1.0 - g * g);
        }
        for (int i = 0; i < kAllpasses; ++i)
            allpasses_[size_t(ch)][size_t(i)].line.assign(size_t(scaled(kAllpassDelays[size_t(i)] + spread, sampleRate)), 0.f);
    }
    // Keeps the wet signal near the loudness of the dry one for broadband sound.
    inputScale_ = float(1.0 / std::sqrt(energy));
}

void Reverb::setLevel(int level)
{
    level = std::clamp(level, 0, kMaxLevel);
    wet_ = float(std::pow(10.0, mixDb(level) / 20));
}

void Reverb::clear()
{
    for (CombBank& bank : combs_) {
        for (auto& line : bank.lines)
            std::fill(line.begin(), line.end(), 0.f);
        bank.filtered.fill(0.f);
    }
    for (auto& channel : allpasses_)
        for (Allpass& a : channel)
            std::fill(a.line.begin(), a.line.end(), 0.f);
}

void Reverb::CombBank::run(const float* in, float* out, int frames)
{
    // Local copies: the compiler keeps them in registers, as they cannot alias the lines.
    std::array<float*, kCombs> line;
    std::array<int, kCombs> size;
    std::array<int, kCombs> at = pos;
    std::array<float, kCombs> state = filtered;
    for (int c = 0; c < kCombs; ++c) {
        line[size_t(c)] = lines[size_t(c)].data();
        size[size_t(c)] = int(lines[size_t(c)].size());
    }
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (size_t c = 0; c < kCombs; ++c) {
            const float delayed = line[c][at[c]];
            state[c] = delayed + (state[c] - delayed) * damping[c];
            line[c][at[c]] = in[i] + state[c] * feedback[c];
            if (++at[c] == size[c])
                at[c] = 0;
            sum += delayed;
        }
        out[i] = sum;
    }
    pos = at;
    filtered = state;
}

void Reverb::Allpass::run(float* signal, int frames)
{
    const int size = int(line.size());
    for (int i = 0; i < frames; ++i) {
        const float delayed = line[size_t(pos)];
        const float w = signal[i] + kAllpassGain * delayed;
        line[size_t(pos)] = w;
        if (++pos == size)
            pos = 0;
        signal[i] = delayed - kAllpassGain * w;
    }
}

void Reverb::process(float* stereo, int frames)
{
    float in[kBlock];
    float wet[kBlock];
    for (int done = 0; done < frames; done += kBlock) {
        const int n = std::min(kBlock, frames - done);
        float* block = stereo + 2 * done;
        for (int i = 0; i < n; ++i)
            in[i] = (block[2 * i] + block[2 * i + 1]) * 0.5f * inputScale_;
        for (int ch = 0; ch < 2; ++ch) {
            combs_[size_t(ch)].run(in, wet, n);
            for (Allpass& a : allpasses_[size_t(ch)])
                a.run(wet, n);
            for (int i = 0; i < n; ++i)
                block[2 * i + ch] += wet_ * wet[i];
        }
    }
}
