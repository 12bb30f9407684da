/*
 * Opens an SDL audio device for 32-bit float stereo, whose callback asks the renderer for frames.
 * When the subsystem or the device fails, it undoes the subsystem start and runs the silent pacer
 * with the same renderer instead. Either way isOpen() holds until close().
 */
#include "media/SdlAudioOutput.h"

#include <SDL.h>

namespace {
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
}

QString SdlAudioOutput::incompatibleLibrary() const
{
    SDL_version linked;
    SDL_GetVersion(&linked);
    // Gives the library's name when the linked major version differs from the one compiled
    // against, and an empty string otherwise.
    return linked.major == SDL_MAJOR_VERSION ? QString() : QStringLiteral("SDL2");
}

DeviceError SdlAudioOutput::open(int sampleRate, AudioRenderer* renderer)
{
    if (isOpen())
        return DeviceError::AlreadyOpen;

    DeviceError error = DeviceError::None;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = DeviceError::NoDriver;
    } else {
        subsystemUp_ = true;
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioOutput::callback;
        want.userdata = renderer;
        // No changes allowed: SDL converts to whatever the hardware takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0)
            error = DeviceError::BadDevice;
    }
    if (error != DeviceError::None) {
        if (subsystemUp_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemUp_ = false;
        }
        silence_.start(sampleRate, renderer);
        return error;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return DeviceError::None;
}

void SdlAudioOutput::close()
{
    silence_.stop();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
    }
    if (subsystemUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
    }
}

void SdlAudioOutput::callback(void* renderer, std::uint8_t* stream, int bytes)
{
    // Each frame is two floats, so 8192 bytes give 1024 frames.
    const int frames = bytes / int(2 * sizeof(float));
    static_cast<AudioRenderer*>(renderer)->render(reinterpret_cast<float*>(stream), frames);
}
