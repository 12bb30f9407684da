/*
 * Mixes each played frame to mono into a wrapping ring. It publishes a copy, oldest first, under a
 * sequence count that is odd while the copy is being written, so readers on other threads can
 * detect an overlapping write.
 */
#include "media/SampleHistory.h"

void SampleHistory::append(const float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i) {
        ring_[size_t(head_)] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
        head_ = (head_ + 1) % kSize;
    }
}

void SampleHistory::clear()
{
    ring_.fill(0.f);
    head_ = 0;
}

void SampleHistory::publish()
{
    const std::uint32_t seq = sequence_.load(std::memory_order_relaxed);
    sequence_.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (int i = 0; i < kSize; ++i)  // oldest first
        shared_[size_t(i)].store(ring_[size_t((head_ + i) % kSize)], std::memory_order_relaxed);
    sequence_.store(seq + 2, std::memory_order_release);
}

bool SampleHistory::snapshot(Samples& out) const
{
    // An odd count, or a count that changed during the copy, means a write overlapped. After 100
    // such tries the caller gets false.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        if (before & 1)
            continue;
        for (int i = 0; i < kSize; ++i)
            out[size_t(i)] = shared_[size_t(i)].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == before)
            return true;
    }
    return false;
}
