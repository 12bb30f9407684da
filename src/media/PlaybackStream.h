#pragma once

#include "media/AudioDecoder.h"
#include "media/EffectSettings.h"
#include "media/Equalizer.h"
#include "media/Resampler.h"
#include "media/Reverb.h"
#include "media/StreamFeeder.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class SampleHistory;

enum class StreamState { Playing, Paused, Stopped };

// One opened sound with its own effect chain (equaliser, reverb, rate conversion).
// Built on the user-interface thread, which then only flips its atomics; its feeder
// decodes ahead on a thread of its own, and the audio thread only filters what the
// feeder decoded.
class PlaybackStream {
public:
    PlaybackStream(std::unique_ptr<AudioDecoder> decoder, QString path, qint64 fileBytes,
                   bool loop, int outputRate);

    // Fixed at creation.
    const QString& path() const { return path_; }
    qint64 fileBytes() const { return fileBytes_; }
    int sampleRate() const { return sampleRate_; }
    qint64 lengthFrames() const { return lengthFrames_; }

    // Any thread.
    StreamState state() const { return state_.load(std::memory_order_acquire); }
    bool looping() const { return loop_.load(std::memory_order_relaxed); }
    void setLooping(bool on) { loop_.store(on, std::memory_order_relaxed); }
    // Where playback is (in file frames), or where it is about to jump to.
    qint64 positionFrames() const;

    // User-interface thread. A seek is taken up by the next audio block.
    void play() { state_.store(StreamState::Playing, std::memory_order_release); }
    void pause() { state_.store(StreamState::Paused, std::memory_order_release); }
    void stop() { state_.store(StreamState::Stopped, std::memory_order_release); }
    void requestSeek(qint64 frame);

    // Any thread: see StreamFeeder. A stream the audio thread lets go of decodes no more.
    void stopDecoding() noexcept { feeder_->stopDecoding(); }
    bool decodingEnded() const { return feeder_->decodingEnded(); }

    // Audio thread.
    std::uint32_t effectsGeneration() const { return effectsGeneration_; }
    void applyEffects(const EffectSettings& effects, std::uint32_t generation);
    // Renders up to `frames` frames at the output rate; fewer when paused, stopped, at
    // the end (which stops the stream unless it loops), or when decoding fell behind
    // (`starved`; offline pulls may wait for it instead). Feeds `tap` with what it plays.
    int render(float* stereo, int frames, SampleHistory& tap, bool waitForDecoding, bool& starved);

    PlaybackStream* nextRetired = nullptr;  // link in the engine's list of streams to free

private:
    QString path_;
    qint64 fileBytes_;
    int sampleRate_;
    qint64 lengthFrames_;

    std::atomic<StreamState> state_{StreamState::Playing};
    std::atomic<bool> loop_;
    std::atomic<qint64> position_{0};

    // Audio thread only.
    Equalizer equalizer_;
    Reverb reverb_;
    bool reverbOn_ = false;
    Resampler resampler_;
    std::uint32_t effectsGeneration_ = 0;
    std::vector<float> chunk_;  // file frames taken from the feeder, in stereo

    std::unique_ptr<StreamFeeder> feeder_;  // last: it reads loop_ from its thread
};
