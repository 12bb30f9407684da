/*
 * Applies volume and balance to interleaved stereo, ramping linearly from the last block's gains
 * to the new ones over the first frames of a block.
 */
#include "media/GainStage.h"

#include <algorithm>

void GainStage::process(float* stereo, int frames, float volume, float pan)
{
    const float left = leftGain(volume, pan);
    const float right = rightGain(volume, pan);
    // After jump(), or on the first block, the stored gains are set to the target, so no ramp
    // runs.
    if (!settled_) {
        left_ = left;
        right_ = right;
        settled_ = true;
    }
    // The ramp runs only when a gain changed. For example, a 1024-frame block ramps over its first
    // 256 frames with t running from 1/256 to 1, so the last ramp frame already has the target
    // gain.
    const int glide = (left != left_ || right != right_) ? std::min(frames, kGlideFrames) : 0;
    for (int i = 0; i < glide; ++i) {
        const float t = float(i + 1) / float(glide);
        stereo[2 * i] *= left_ + (left - left_) * t;
        stereo[2 * i + 1] *= right_ + (right - right_) * t;
    }
    for (int i = glide; i < frames; ++i) {
        stereo[2 * i] *= left;
        stereo[2 * i + 1] *= right;
    }
    left_ = left;
    right_ = right;
}
