#include "media/PlaybackStream.h"

#include "media/SampleHistory.h"

#include <algorithm>

namespace {
constexpr int kChunkFrames = 512;  // file frames filtered at a time
}

PlaybackStream::PlaybackStream(std::unique_ptr<AudioDecoder> decoder, QString path,
                               qint64 fileBytes, bool loop, int outputRate)
    : path_(std::move(path)),
      fileBytes_(fileBytes),
      sampleRate_(decoder->sampleRate()),
      lengthFrames_(decoder->frameCount()),
      loop_(loop),
      equalizer_(sampleRate_),
      reverb_(sampleRate_),
      resampler_(sampleRate_, outputRate, kChunkFrames),
      chunk_(size_t(2 * kChunkFrames)),
      feeder_(std::make_unique<StreamFeeder>(std::move(decoder), loop_))
{
}

qint64 PlaybackStream::positionFrames() const
{
    const qint64 target = feeder_->pendingSeek();
    return target >= 0 ? target : position_.load(std::memory_order_relaxed);
}

void PlaybackStream::requestSeek(qint64 frame)
{
    feeder_->requestSeek(std::clamp<qint64>(frame, 0, lengthFrames_));
}

void PlaybackStream::applyEffects(const EffectSettings& effects, std::uint32_t generation)
{
    std::array<int, Equalizer::kBands> gains{};
    if (effects.equalizer)
        gains = effects.bandGains;
    equalizer_.setGains(gains);
    if (effects.reverb && !reverbOn_)
        reverb_.clear();  // no stale tail from the last time it was on
    reverbOn_ = effects.reverb;
    reverb_.setLevel(effects.reverbLevel);
    effectsGeneration_ = generation;
}

int PlaybackStream::render(float* stereo, int frames, SampleHistory& tap, bool waitForDecoding,
                           bool& starved)
{
    starved = false;
    // The state is read before the feeder's seek: a resume from stopped asks for the
    // start first, then for playing, so whoever sees it playing also sees the seek.
    if (state_.load(std::memory_order_acquire) != StreamState::Playing)
        return 0;
    // A jump drops the frames the converter still holds from before it.
    if (feeder_->pendingSeek() >= 0)
        resampler_.reset();

    int done = 0;
    while (done < frames) {
        done += resampler_.produce(stereo + 2 * done, frames - done);
        if (done == frames)
            break;
        int taken = 0;
        qint64 position = 0;
        const StreamFeeder::Take result =
            feeder_->take(chunk_.data(), kChunkFrames, taken, position, waitForDecoding);
        if (taken > 0) {
            // At the end of a looping pass the next one starts at 0.
            if (position >= lengthFrames_ && loop_.load(std::memory_order_relaxed))
                position = 0;
            position_.store(position, std::memory_order_relaxed);
            equalizer_.process(chunk_.data(), taken);
            if (reverbOn_)
                reverb_.process(chunk_.data(), taken);
            tap.append(chunk_.data(), taken);
            resampler_.feed(chunk_.data(), taken);
        }
        if (result == StreamFeeder::Take::Ended) {
            done += resampler_.produce(stereo + 2 * done, frames - done);  // the last frames
            StreamState playing = StreamState::Playing;
            state_.compare_exchange_strong(playing, StreamState::Stopped, std::memory_order_acq_rel);
            break;
        }
        if (result == StreamFeeder::Take::Starved) {
            // What did arrive still plays; the rest of the block is the gap.
            done += resampler_.produce(stereo + 2 * done, frames - done);
            starved = done < frames;
            break;
        }
        if (taken == 0)
            break;  // right after a seek, before the feeder caught up
    }
    return done;
}
