#pragma once

#include "media/AudioOutput.h"
#include "media/SilentPacer.h"

#include <cstdint>

// The sound device through SDL2's audio. Without a usable device it reports the error
// and plays on in silence.
class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override { close(); }

    QString incompatibleLibrary() const override;
    DeviceError open(int sampleRate, AudioRenderer* renderer) override;
    void close() override;
    bool isOpen() const override { return device_ != 0 || silence_.running(); }

    // True while playing into silence for want of a device.
    bool isSilent() const { return silence_.running(); }

private:
    static void callback(void* renderer, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool subsystemUp_ = false;
    SilentPacer silence_;
};
