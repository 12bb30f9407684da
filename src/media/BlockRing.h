#pragma once

#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// A short run of decoded sound at the output rate, tagged with the seek it belongs to
// and the place in the file where it starts.
struct DecodedBlock {
    static constexpr int kFrames = 256;
    std::uint32_t epoch = 0;   // the seek generation that produced it
    qint64 sourceStart = 0;    // file frame of its first frame
    int frames = 0;
    bool end = false;          // the file ended here (no frames)
    std::array<float, 2 * kFrames> stereo{};
};

// A single-producer, single-consumer ring of blocks. Neither side ever waits: the
// producer finds it full, the consumer finds it empty, and each comes back later.
class BlockRing {
public:
    explicit BlockRing(int capacity) : slots_(size_t(capacity)) {}

    int capacity() const { return int(slots_.size()); }
    int size() const
    {
        return int(tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire));
    }

    // Producer: the slot to fill, or null when full; commit() hands it over.
    DecodedBlock* slotToFill()
    {
        const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= slots_.size())
            return nullptr;
        return &slots_[size_t(tail % slots_.size())];
    }
    void commit() { tail_.fetch_add(1, std::memory_order_release); }

    // Consumer: the oldest block, or null when empty; pop() gives its slot back.
    DecodedBlock* front()
    {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return nullptr;
        return &slots_[size_t(head % slots_.size())];
    }
    void pop() { head_.fetch_add(1, std::memory_order_release); }

private:
    std::vector<DecodedBlock> slots_;
    std::atomic<std::uint64_t> head_{0};  // next to read; written by the consumer
    std::atomic<std::uint64_t> tail_{0};  // next to write; written by the producer
};
