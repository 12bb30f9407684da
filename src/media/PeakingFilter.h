#pragma once

// One peaking (bell) band for a stereo signal: boosts or cuts around a centre
// frequency, leaves the rest alone. Transposed direct form II in double precision,
// so low bands at high sample rates stay accurate.
class PeakingFilter {
public:
    // False (and the filter passes sound unchanged) when the band cannot be built at
    // this rate, e.g. a centre at or above half the sample rate.
    bool design(double sampleRate, double centreHz, double bandwidthOctaves, double gainDb);
    void reset() { l1_ = l2_ = r1_ = r2_ = 0; }
    // One stereo frame.
    void tick(double& left, double& right)
    {
        const double yl = b0_ * left + l1_;
        const double yr = b0_ * right + r1_;
        l1_ = b1_ * left - a1_ * yl + l2_;
        r1_ = b1_ * right - a1_ * yr + r2_;
        l2_ = b2_ * left - a2_ * yl;
        r2_ = b2_ * right - a2_ * yr;
        left = yl;
        right = yr;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double l1_ = 0, l2_ = 0, r1_ = 0, r2_ = 0;  // delays of each channel
};
