/*
 * Runs the audio-thread side of playback. render swaps in a pending stream and pushes the old one
 * onto a lock-free list that the user-interface thread frees. It reloads effects only when their
 * generation counter has moved, then applies gain and records peak levels and the sample history.
 * Values shared between threads are atomics or SampleHistory; current_ and gain_ belong to the
 * audio thread alone.
 */
#include "media/PlaybackEngine.h"

#include "media/Denormals.h"
#include "media/PlaybackStream.h"

#include <algorithm>
#include <cmath>

namespace {

quint32 levelOf(float peak)
{
    // The peak is scaled to 16-bit range and capped so it fits its half of the level word: 0.5
    // gives 16384, and 1.2 gives 32768.
    return quint32(std::min(32768L, std::lround(double(peak) * 32768)));
}

}  // namespace

PlaybackEngine::~PlaybackEngine()
{
    // This runs once no output pulls any more, so the pending stream, the current one and the
    // retired list can all be freed on this thread.
    delete pending_.exchange(nullptr);
    retire(current_);
    current_ = nullptr;
    freeRetired();
}

void PlaybackEngine::submit(std::unique_ptr<PlaybackStream> stream)
{
    // A stream still waiting was never seen by the audio thread: it is ours to free.
    delete pending_.exchange(stream.release(), std::memory_order_acq_rel);
    // Each submission also frees the streams the audio thread has let go since the last call.
    freeRetired();
}

void PlaybackEngine::freeRetired()
{
    // The whole list is taken at once. Streams that render retires meanwhile go onto the now empty
    // head and wait for the next call.
    PlaybackStream* stream = retired_.exchange(nullptr, std::memory_order_acquire);
    while (stream) {
        PlaybackStream* next = stream->nextRetired;
        delete stream;
        stream = next;
    }
}

void PlaybackEngine::setEffects(const EffectSettings& effects)
{
    equalizer_.store(effects.equalizer, std::memory_order_relaxed);
    for (int i = 0; i < Equalizer::kBands; ++i)
        bandGains_[size_t(i)].store(effects.bandGains[size_t(i)], std::memory_order_relaxed);
    reverb_.store(effects.reverb, std::memory_order_relaxed);
    reverbLevel_.store(effects.reverbLevel, std::memory_order_relaxed);
    // Published last: a reader that sees the new generation sees these values (or newer
    // ones, whose own generation makes it read again).
    effectsGeneration_.fetch_add(1, std::memory_order_release);
}

EffectSettings PlaybackEngine::loadEffects() const
{
    EffectSettings effects;
    effects.equalizer = equalizer_.load(std::memory_order_relaxed);
    for (int i = 0; i < Equalizer::kBands; ++i)
        effects.bandGains[size_t(i)] = bandGains_[size_t(i)].load(std::memory_order_relaxed);
    effects.reverb = reverb_.load(std::memory_order_relaxed);
    effects.reverbLevel = reverbLevel_.load(std::memory_order_relaxed);
    return effects;
}

void PlaybackEngine::retire(PlaybackStream* stream)
{
    if (!stream)
        return;
    // Its thread ends while the stream waits to be freed, which then does not wait for it.
    stream->stopDecoding();
    stream->nextRetired = retired_.load(std::memory_order_relaxed);
    // A lock-free push: when it fails, compare_exchange_weak writes the current head into
    // nextRetired and the loop tries again. Release makes the stream's last state visible to
    // freeRetired's acquire.
    while (!retired_.compare_exchange_weak(stream->nextRetired, stream, std::memory_order_release,
                                           std::memory_order_relaxed)) {
    }
}

void PlaybackEngine::render(float* stereo, int frames) noexcept
{
    DenormalsAreZero denormals;
    // Acquire pairs with submit's exchange, so the new stream is fully built here. The history is
    // emptied, and the gain jumps straight to its target instead of gliding from the last stream's
    // levels.
    if (PlaybackStream* next = pending_.exchange(nullptr, std::memory_order_acquire)) {
        retire(current_);
        current_ = next;
        history_.clear();
        history_.publish();
        gain_.jump();
    }

    int produced = 0;
    if (current_) {
        // Acquire pairs with setEffects' release. The stream keeps the generation it last applied,
        // so effects are reloaded only after a change.
        const std::uint32_t generation = effectsGeneration_.load(std::memory_order_acquire);
        if (current_->effectsGeneration() != generation)
            current_->applyEffects(loadEffects(), generation);
        bool starved = false;
        produced = current_->render(stereo, frames, history_,
                                    waitForDecoding_.load(std::memory_order_relaxed), starved);
        if (starved)
            underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    // Whatever part of the block the stream left short is filled with silence, or the whole block
    // when there is no stream.
    std::fill(stereo + 2 * produced, stereo + 2 * frames, 0.f);
    if (produced == 0) {
        level_.store(0, std::memory_order_relaxed);
        return;  // paused or stopped: the spectrum keeps showing the last sound
    }

    // Gain is applied after the stream's equalizer and reverb, and the peaks below are measured
    // after the gain.
    gain_.process(stereo, produced, volume_.load(std::memory_order_relaxed),
                  pan_.load(std::memory_order_relaxed));
    float peakLeft = 0, peakRight = 0;
    for (int i = 0; i < produced; ++i) {
        peakLeft = std::max(peakLeft, std::fabs(stereo[2 * i]));
        peakRight = std::max(peakRight, std::fabs(stereo[2 * i + 1]));
    }
    level_.store(levelOf(peakLeft) | (levelOf(peakRight) << 16), std::memory_order_relaxed);
    // History is published only for blocks that carried sound.
    history_.publish();
}
