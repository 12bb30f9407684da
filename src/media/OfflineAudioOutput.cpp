/*
 * Serves as an output with no device: open hooks up the renderer and sets whether it waits for
 * decoding, and pull asks the renderer directly for sound, or returns silence while closed.
 */
#include "media/OfflineAudioOutput.h"

#include <algorithm>

DeviceError OfflineAudioOutput::open(int sampleRate, AudioRenderer* renderer)
{
    // A second open without a close is refused and keeps the first renderer.
    if (renderer_)
        return DeviceError::AlreadyOpen;
    renderer_ = renderer;
    sampleRate_ = sampleRate;
    renderer_->setWaitForDecoding(!realTime_);
    return DeviceError::None;
}

std::vector<float> OfflineAudioOutput::pull(int frames)
{
    std::vector<float> out(size_t(2 * frames), 0.f);
    pull(out.data(), frames);
    return out;
}

void OfflineAudioOutput::pull(float* stereo, int frames)
{
    if (renderer_)
        renderer_->render(stereo, frames);
    else
        std::fill(stereo, stereo + 2 * frames, 0.f);
}
