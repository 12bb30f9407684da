/*
 * Buffers fed stereo input and writes each output frame by cubic interpolation at a fractional
 * read position that advances by inputRate / outputRate. After each produce() call the consumed
 * frames are shifted out, so feed() and produce() alternate within one fixed-size buffer.
 */
#include "media/Resampler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

Resampler::Resampler(int inputRate, int outputRate, int maxFeed)
    : step_(double(inputRate) / outputRate),
      // What produce() may leave behind is less than a step plus the interpolation window.
      buffer_(size_t(2 * (maxFeed + int(std::ceil(step_)) + kHistory + kLookahead + 1)), 0.f)
{
}

void Resampler::reset()
{
    std::fill(buffer_.begin(), buffer_.end(), 0.f);
    // One zeroed frame stands before the first fed frame, so the first output frame uses silence
    // as its earlier neighbour.
    position_ = kHistory;
    available_ = kHistory;
}

void Resampler::feed(const float* stereo, int frames)
{
    assert(2 * (available_ + frames) <= int(buffer_.size()));
    std::memcpy(buffer_.data() + 2 * available_, stereo, sizeof(float) * 2 * size_t(frames));
    available_ += frames;
}

int Resampler::produce(float* out, int maxFrames)
{
    int written = 0;
    while (written < maxFrames) {
        const int i = int(position_);
        // Frames i - 1 to i + 2 must all be held. With 10 frames available, position 7.5 still
        // renders, but 8.5 waits for more input.
        if (i + kLookahead >= available_)
            break;
        const float t = float(position_ - i);
        for (int ch = 0; ch < 2; ++ch) {
            const float p0 = buffer_[size_t(2 * (i - 1) + ch)];
            const float p1 = buffer_[size_t(2 * i + ch)];
            const float p2 = buffer_[size_t(2 * (i + 1) + ch)];
            const float p3 = buffer_[size_t(2 * (i + 2) + ch)];
            out[2 * written + ch] =
                p1 + 0.5f * t * ((p2 - p0) + t * ((2 * p0 - 5 * p1 + 4 * p2 - p3) + t * (3 * (p1 - p2) + p3 - p0)));
        }
        ++written;
        position_ += step_;
    }
    // Drop what lies before the interpolation window.
    const int drop = std::min(int(position_) - kHistory, available_);
    if (drop > 0) {
        std::memmove(buffer_.data(), buffer_.data() + 2 * drop,
                     sizeof(float) * 2 * size_t(available_ - drop));
        available_ -= drop;
        position_ -= drop;
    }
    return written;
}
