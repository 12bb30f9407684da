#pragma once

#include <vector>

// Converts a stereo stream from its own rate to the output's by cubic (Catmull-Rom)
// interpolation. Feed it input when it produces less than asked for.
class Resampler {
public:
    // Holds at most `maxFeed` input frames beyond what it keeps for interpolation.
    Resampler(int inputRate, int outputRate, int maxFeed);

    void feed(const float* stereo, int frames);
    // Writes up to `maxFrames` frames; fewer when it needs more input.
    int produce(float* stereo, int maxFrames);
    void reset();

private:
    static constexpr int kHistory = 1;    // frames kept before the read position
    static constexpr int kLookahead = 2;  // frames needed after it

    double step_;
    double position_ = kHistory;  // in input frames, from the start of buffer_
    int available_ = kHistory;
    std::vector<float> buffer_;
};
