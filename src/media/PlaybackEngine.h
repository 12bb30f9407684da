#pragma once

#include "media/AudioOutput.h"
#include "media/EffectSettings.h"
#include "media/GainStage.h"
#include "media/SampleHistory.h"

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <memory>

class PlaybackStream;

// The audio side of the player. The user-interface thread hands it streams and settings
// through atomics; the output's thread pulls processed sound from it. Neither ever waits
// for the other: a new stream is picked up at the start of the next block, and the one
// it replaces goes back to the user-interface thread to be freed there.
class PlaybackEngine final : public AudioRenderer {
public:
    explicit PlaybackEngine(int outputRate) : outputRate_(outputRate) {}
    // Only once no output pulls any more.
    ~PlaybackEngine() override;
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    int outputRate() const { return outputRate_; }

    // User-interface thread.
    void submit(std::unique_ptr<PlaybackStream> stream);
    void freeRetired();
    void setEffects(const EffectSettings& effects);
    void setVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
    void setPan(float pan) { pan_.store(pan, std::memory_order_relaxed); }
    // Peak of the last block as played: left in the low 16 bits, right in the high, 0..32768.
    quint32 levelWord() const { return level_.load(std::memory_order_relaxed); }
    bool recentSamples(SampleHistory::Samples& out) const { return history_.snapshot(out); }
    // Blocks the sound device asked for while the decoder had fallen behind.
    quint64 underruns() const { return underruns_.load(std::memory_order_relaxed); }

    // An offline output (which is no real-time thread) waits for the decoder instead of
    // playing a gap, so what it pulls does not depend on how busy the machine is.
    void setWaitForDecoding(bool on) noexcept override { waitForDecoding_.store(on, std::memory_order_relaxed); }

    // Output thread.
    void render(float* stereo, int frames) noexcept override;

private:
    void retire(PlaybackStream* stream);
    EffectSettings loadEffects() const;

    const int outputRate_;
    std::atomic<PlaybackStream*> pending_{nullptr};  // handed over, not yet playing
    std::atomic<PlaybackStream*> retired_{nullptr};  // let go by the audio thread
    PlaybackStream* current_ = nullptr;              // audio thread only

    std::atomic<std::uint32_t> effectsGeneration_{1};
    std::atomic<bool> equalizer_{false};
    std::array<std::atomic<int>, Equalizer::kBands> bandGains_{};
    std::atomic<bool> reverb_{false};
    std::atomic<int> reverbLevel_{1};
    std::atomic<float> volume_{1.f};
    std::atomic<float> pan_{0.f};

    GainStage gain_;  // audio thread only
    SampleHistory history_;
    std::atomic<quint32> level_{0};
    std::atomic<quint64> underruns_{0};
    std::atomic<bool> waitForDecoding_{false};
};
