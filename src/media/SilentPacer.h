#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class AudioRenderer;

// Stands in for a missing sound device: pulls sound at the real rate and drops it, so
// playback runs its course (positions move, streams end) without a sound card.
class SilentPacer {
public:
    ~SilentPacer() { stop(); }

    void start(int sampleRate, AudioRenderer* renderer);
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    void run(int sampleRate, AudioRenderer* renderer);

    std::thread thread_;
    std::mutex mutex_;  // guards stopping_ for the wait; the renderer never waits on it
    std::condition_variable wake_;
    bool stopping_ = false;
};
