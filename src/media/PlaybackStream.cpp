#include "media/PlaybackStream.h"

#include "media/SampleHistory.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kChunkFrames = 512;
}

PlaybackStream::PlaybackStream(std::unique_ptr<AudioDecoder> decoder, QString path,
                               qint64 fileBytes, bool loop, int outputRate)
    : decoder_(std::move(decoder)),
      path_(std::move(path)),
      fileBytes_(fileBytes),
      sampleRate_(decoder_->sampleRate()),
      lengthFrames_(decoder_->frameCount()),
      loop_(loop),
      equalizer_(sampleRate_),
      reverb_(sampleRate_),
      resampler_(sampleRate_, outputRate, kChunkFrames),
      raw_(size_t(kChunkFrames * decoder_->channels())),
      chunk_(size_t(2 * kChunkFrames))
{
}

qint64 PlaybackStream::positionFrames() const
{
    const qint64 target = seekTarget_.load(std::memory_order_acquire);
    return target >= 0 ? target : position_.load(std::memory_order_relaxed);
}

void PlaybackStream::requestSeek(qint64 frame)
{
    seekTarget_.store(std::clamp<qint64>(frame, 0, lengthFrames_), std::memory_order_release);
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

int PlaybackStream::render(float* stereo, int frames, SampleHistory& tap)
{
    // The state is read before the seek: a resume from stopped asks for the start first,
    // then for playing, so whoever sees it playing also sees the seek.
    const StreamState state = state_.load(std::memory_order_acquire);
    const qint64 target = seekTarget_.exchange(-1, std::memory_order_acq_rel);
    if (target >= 0) {
        decoder_->seek(target);
        position_.store(target, std::memory_order_relaxed);
        resampler_.reset();
    }
    if (state != StreamState::Playing)
        return 0;

    int done = 0;
    while (done < frames) {
        done += resampler_.produce(stereo + 2 * done, frames - done);
        if (done == frames)
            break;
        const int n = decodeChunk();
        if (n == 0) {
            StreamState playing = StreamState::Playing;
            state_.compare_exchange_strong(playing, StreamState::Stopped, std::memory_order_acq_rel);
            break;
        }
        equalizer_.process(chunk_.data(), n);
        if (reverbOn_)
            reverb_.process(chunk_.data(), n);
        tap.append(chunk_.data(), n);
        resampler_.feed(chunk_.data(), n);
    }
    return done;
}

int PlaybackStream::decodeChunk()
{
    qint64 n = decoder_->read(raw_.data(), kChunkFrames);
    if (n == 0 && loop_.load(std::memory_order_relaxed) && decoder_->seek(0)) {
        position_.store(0, std::memory_order_relaxed);
        n = decoder_->read(raw_.data(), kChunkFrames);  // still 0 for an empty file: it ends
    }
    position_.fetch_add(n, std::memory_order_relaxed);

    const int channels = decoder_->channels();
    for (qint64 i = 0; i < n; ++i) {
        const float* in = raw_.data() + i * channels;
        float left = in[0];
        float right = channels > 1 ? in[1] : left;
        // A damaged float file may hold NaN or infinity; it would poison the filters.
        if (!std::isfinite(left))
            left = 0;
        if (!std::isfinite(right))
            right = 0;
        chunk_[size_t(2 * i)] = left;
        chunk_[size_t(2 * i + 1)] = right;
    }
    return int(n);
}
