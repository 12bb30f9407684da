#pragma once

#include "media/AudioDecoder.h"
#include "media/BlockRing.h"

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Decodes a sound ahead of playback on its own thread, as stereo at the file's own
// rate, into a lock-free ring: file reads, decoding, MIDI synthesis and seeks
// never run inside the audio callback, which only takes finished blocks.
class StreamFeeder {
public:
    static constexpr int kRingBlocks = 172;    // about one second of a 44.1 kHz file
    // Decoded on the caller's thread before the play call returns: two of a device's
    // blocks (1024 frames), so the first callbacks find sound while the decoding thread,
    // just started, gets going on a busy machine. (Handing this to the decoding thread
    // and waiting for it was measured slower: the waiting thread's wake-up is what a busy
    // machine delays most.)
    static constexpr int kPrimeFrames = 2048;

    enum class Take { Sound, Starved, Ended };

    // Decodes the first frames at once, then starts its thread. `loop` is read live.
    StreamFeeder(std::unique_ptr<AudioDecoder> decoder, const std::atomic<bool>& loop);
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    // User-interface thread: blocks decoded before this are dropped, and decoding goes on
    // from `frame`.
    void requestSeek(qint64 frame);
    // The file frame of a seek the audio thread has not reached yet; -1 when none.
    qint64 pendingSeek() const;

    // Any thread, the audio thread too (it only sets a flag): nothing more is decoded, and
    // the thread ends at its next look, within its idle wait. Freeing the feeder later
    // then finds the thread gone instead of waiting for it to wake and end.
    void stopDecoding() noexcept { stop_.store(true, std::memory_order_relaxed); }
    // The decoding thread has ended (only ever after stopDecoding).
    bool decodingEnded() const { return threadEnded_.load(std::memory_order_acquire); }

    // Audio thread: up to `frames` frames; `position` becomes the file frame after the
    // last one taken. At the file's end a looping sound goes on from its start, any
    // other ends. Starved: the decoder fell behind.
    Take take(float* stereo, int frames, int& taken, qint64& position, bool waitWhenStarved);

    // Decoded frames ready for the audio thread (any thread; approximate).
    int bufferedFrames() const { return ring_.size() * DecodedBlock::kFrames; }

private:
    void run();
    // One block into the ring; false when there is nothing to do until woken.
    bool produceBlock();
    int decode(float* stereo, int frames);

    std::unique_ptr<AudioDecoder> decoder_;
    const std::atomic<bool>& loop_;
    BlockRing ring_;

    // Set by the user-interface thread; the epoch is published after the target.
    std::atomic<qint64> seekTarget_{0};
    std::atomic<std::uint32_t> wantedEpoch_{0};
    std::atomic<std::uint32_t> playedEpoch_{0};  // the audio thread's

    // Producer side (the constructor, then the thread).
    std::uint32_t producedEpoch_ = 0;
    qint64 decodedFrames_ = 0;  // file frame after the last decoded chunk
    bool ended_ = false;       // the end marker is in the ring
    bool endPending_ = false;  // the file ended; the marker still has to go in
    std::vector<float> raw_;

    // Consumer side.
    int frontOffset_ = 0;  // frames of the front block already taken

    std::mutex mutex_;  // only for waking the thread; the audio thread never takes it
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> threadEnded_{false};
    std::thread thread_;
};
