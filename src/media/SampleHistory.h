#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The last 1024 samples of what is playing (both channels mixed), written by the audio
// thread and copied by the user-interface thread without a lock: a sequence lock whose
// reader retries when a write overlapped its copy. The writer never waits.
class SampleHistory {
public:
    static constexpr int kSize = 1024;
    using Samples = std::array<float, kSize>;

    // Audio thread.
    void append(const float* stereo, int frames);
    void clear();
    void publish();

    // Any other thread. False when the writer kept overlapping (the copy is then unusable).
    bool snapshot(Samples& out) const;

private:
    Samples ring_{};  // audio thread only
    int head_ = 0;    // next write position in ring_

    std::atomic<std::uint32_t> sequence_{0};  // odd while a write is under way
    std::array<std::atomic<float>, kSize> shared_{};
};
