#pragma once

#include "media/AudioOutput.h"

#include <vector>

// An output without a device: the caller pulls the sound, on its own thread, as fast
// as it likes. For tests and offline measurement.
class OfflineAudioOutput final : public AudioOutput {
public:
    // Real time: the renderer behaves as for a sound device (a late decoder leaves a
    // gap). Otherwise, the default, every pull waits for the sound it asks for.
    explicit OfflineAudioOutput(bool realTime = false) : realTime_(realTime) {}

    DeviceError open(int sampleRate, AudioRenderer* renderer) override;
    void close() override { renderer_ = nullptr; }
    bool isOpen() const override { return renderer_ != nullptr; }

    int sampleRate() const { return sampleRate_; }
    // The next `frames` stereo frames, interleaved; silence while closed.
    std::vector<float> pull(int frames);
    void pull(float* stereo, int frames);

private:
    AudioRenderer* renderer_ = nullptr;
    int sampleRate_ = 0;
    bool realTime_;
};
