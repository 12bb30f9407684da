#include "media/StreamFeeder.h"

#include "media/ThreadPriority.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {
constexpr auto kIdleWait = std::chrono::milliseconds(10);
// Offline pulls wait this long at most for a block before they give up.
constexpr auto kPatience = std::chrono::seconds(10);
}  // namespace

StreamFeeder::StreamFeeder(std::unique_ptr<AudioDecoder> decoder, const std::atomic<bool>& loop)
    : decoder_(std::move(decoder)),
      loop_(loop),
      ring_(kRingBlocks),
      raw_(size_t(DecodedBlock::kFrames * decoder_->channels()))
{
    // The first callback after the play call finds sound waiting.
    while (bufferedFrames() < kPrimeFrames && produceBlock()) {
    }
    thread_ = std::thread([this] { run(); });
}

StreamFeeder::~StreamFeeder()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.store(true, std::memory_order_relaxed);
    wake_.notify_all();
    thread_.join();
}

void StreamFeeder::requestSeek(qint64 frame)
{
    seekTarget_.store(std::max<qint64>(frame, 0), std::memory_order_relaxed);
    wantedEpoch_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
}

qint64 StreamFeeder::pendingSeek() const
{
    if (wantedEpoch_.load(std::memory_order_acquire) == playedEpoch_.load(std::memory_order_acquire))
        return -1;
    return seekTarget_.load(std::memory_order_relaxed);
}

void StreamFeeder::run()
{
    RaiseDecodingPriority();
    for (;;) {
        if (stop_.load(std::memory_order_relaxed))
            break;
        if (produceBlock())
            continue;
        std::unique_lock lock(mutex_);
        if (stopping_)
            break;
        wake_.wait_for(lock, kIdleWait);
        if (stopping_)
            break;
    }
    threadEnded_.store(true, std::memory_order_release);
}

bool StreamFeeder::produceBlock()
{
    const std::uint32_t wanted = wantedEpoch_.load(std::memory_order_acquire);
    if (wanted != producedEpoch_) {
        const qint64 target = seekTarget_.load(std::memory_order_relaxed);
        decoder_->seek(target);
        decodedFrames_ = target;
        ended_ = endPending_ = false;
        producedEpoch_ = wanted;
    }
    if (ended_) {
        // An empty file ends even when it loops.
        if (!loop_.load(std::memory_order_relaxed) || decodedFrames_ == 0)
            return false;
        // A looping sound goes on from its start after the end marker; the audio thread
        // decides at the marker whether it still loops.
        if (!decoder_->seek(0))
            return false;
        decodedFrames_ = 0;
        ended_ = false;
    }
    DecodedBlock* slot = ring_.slotToFill();
    if (!slot)
        return false;
    slot->epoch = producedEpoch_;
    if (endPending_) {
        slot->sourceStart = decodedFrames_;  // the length of the pass
        slot->frames = 0;
        slot->end = true;
        ring_.commit();
        endPending_ = false;
        ended_ = true;
        return true;
    }
    slot->end = false;
    slot->sourceStart = decodedFrames_;
    slot->frames = decode(slot->stereo.data(), DecodedBlock::kFrames);
    decodedFrames_ += slot->frames;
    if (slot->frames > 0)
        ring_.commit();
    if (slot->frames < DecodedBlock::kFrames)
        endPending_ = true;
    return true;
}

int StreamFeeder::decode(float* stereo, int frames)
{
    int done = 0;
    const int channels = decoder_->channels();
    while (done < frames) {
        const qint64 n = decoder_->read(raw_.data(), frames - done);
        if (n <= 0)
            break;
        for (qint64 i = 0; i < n; ++i) {
            const float* in = raw_.data() + i * channels;
            float left = in[0];
            float right = channels > 1 ? in[1] : left;
            // A damaged float file may hold NaN or infinity; it would poison the filters.
            if (!std::isfinite(left))
                left = 0;
            if (!std::isfinite(right))
                right = 0;
            stereo[2 * (done + i)] = left;
            stereo[2 * (done + i) + 1] = right;
        }
        done += int(n);
    }
    return done;
}

StreamFeeder::Take StreamFeeder::take(float* stereo, int frames, int& taken, qint64& position,
                                      bool waitWhenStarved)
{
    taken = 0;
    std::uint32_t wanted = wantedEpoch_.load(std::memory_order_acquire);
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (taken < frames) {
        DecodedBlock* block = ring_.front();
        if (!block) {
            if (waitWhenStarved && std::chrono::steady_clock::now() < giveUp) {
                wake_.notify_all();  // never on a real audio thread: offline pulls only
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            // Silence right after a seek is the seek's, not a shortage.
            const bool seeking = playedEpoch_.load(std::memory_order_relaxed) != wanted;
            return seeking ? Take::Sound : Take::Starved;
        }
        if (block->epoch != wanted) {
            // A block of a newer seek than the one read above is no stale one.
            wanted = wantedEpoch_.load(std::memory_order_acquire);
            if (block->epoch != wanted) {
                ring_.pop();
                frontOffset_ = 0;
                continue;
            }
        }
        if (block->end) {
            const bool emptyPass = block->sourceStart == 0;  // read before the slot is given back
            ring_.pop();
            frontOffset_ = 0;
            if (loop_.load(std::memory_order_relaxed) && !emptyPass)
                continue;  // the decoder goes on from the start
            playedEpoch_.store(wanted, std::memory_order_release);
            return Take::Ended;
        }
        const int n = std::min(block->frames - frontOffset_, frames - taken);
        std::memcpy(stereo + 2 * taken, block->stereo.data() + 2 * frontOffset_,
                    sizeof(float) * 2 * size_t(n));
        taken += n;
        frontOffset_ += n;
        position = block->sourceStart + frontOffset_;
        playedEpoch_.store(wanted, std::memory_order_release);
        if (frontOffset_ == block->frames) {
            ring_.pop();
            frontOffset_ = 0;
        }
    }
    return Take::Sound;
}
