/*
 * Asks the renderer for a 1024-frame block once per block period on its own thread and discards
 * it. This goes on until stop() sets the flag and joins the thread.
 */
#include "media/SilentPacer.h"

#include "media/AudioOutput.h"

#include <chrono>
#include <vector>

namespace {
constexpr int kBlockFrames = 1024;
}

void SilentPacer::start(int sampleRate, AudioRenderer* renderer)
{
    // Joins any earlier thread first, because assigning over a joinable std::thread terminates the
    // program.
    stop();
    stopping_ = false;
    thread_ = std::thread([this, sampleRate, renderer] { run(sampleRate, renderer); });
}

void SilentPacer::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SilentPacer::run(int sampleRate, AudioRenderer* renderer)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(kBlockFrames) / sampleRate));
    std::vector<float> block(2 * kBlockFrames);
    auto next = Clock::now();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        renderer->render(block.data(), kBlockFrames);
        lock.lock();
        // Deadlines advance by whole periods, about 23 ms at 44.1 kHz, so time spent rendering
        // does not accumulate as drift.
        next += period;
        wake_.wait_until(lock, next, [this] { return stopping_; });
    }
}
