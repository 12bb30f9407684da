#pragma once

#include <array>
#include <vector>

// A room reverb: eight damped feedback combs into four all-pass diffusers per channel,
// one second of decay, highs dying ten times faster than lows. The wet signal is
// added to the dry one at a level of 0..32 (mix = level / 2 - 16 dB).
class Reverb {
public:
    static constexpr int kMaxLevel = 32;
    static double mixDb(int level) { return level * 0.5 - 16; }

    explicit Reverb(int sampleRate);  // allocates; build off the audio thread

    void setLevel(int level);
    void clear();
    void process(float* stereo, int frames);

private:
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;
    static constexpr int kBlock = 256;

    // The combs of one channel run side by side, sample by sample: their damping filters
    // are independent, so the processor overlaps them.
    struct CombBank {
        std::array<std::vector<float>, kCombs> lines;
        std::array<int, kCombs> pos{};
        std::array<float, kCombs> feedback{};
        std::array<float, kCombs> damping{};
        std::array<float, kCombs> filtered{};
        void run(const float* in, float* out, int frames);
    };
    struct Allpass {
        std::vector<float> line;
        int pos = 0;
        void run(float* signal, int frames);
    };

    std::array<CombBank, 2> combs_;
    std::array<std::array<Allpass, kAllpasses>, 2> allpasses_;
    float inputScale_ = 1;
    float wet_ = 0;
};
