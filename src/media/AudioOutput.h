#pragma once

#include "media/DeviceError.h"

#include <QString>

// What an output pulls sound from: interleaved stereo float frames. Called on the
// output's own thread; must not block.
class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    virtual void render(float* stereo, int frames) noexcept = 0;
    // Asked by outputs that are no real-time device (they may wait for sound).
    virtual void setWaitForDecoding(bool) noexcept {}
};

// Where the sound goes: a sound device, silence, or a test that pulls it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The file name of a sound library whose version does not fit; empty when it fits.
    virtual QString incompatibleLibrary() const { return {}; }
    // Starts pulling stereo frames at `sampleRate` from `renderer`, which must outlive
    // close(). An output that cannot reach a device may still run silently, as the
    // error it returns says nothing about that.
    virtual DeviceError open(int sampleRate, AudioRenderer* renderer) = 0;
    // Stops pulling; no render() call runs after it returns.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
