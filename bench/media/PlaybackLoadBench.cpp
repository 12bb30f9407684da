// Playback against a sound device's deadlines while a second process keeps both cores
// busy: decoding ahead on its own thread (the player as built) against decoding inside
// the callback (how it was done before, rebuilt here from the same parts), and the delay
// from a play call to the first block of sound.
//
// The device is simulated: every 1024 frames (23.2 ms) a thread wakes on an absolute
// schedule and asks for a block; a block finished after the next wake-up is a miss (a
// real device would have played silence). Underruns are blocks the player itself found
// short because its decoder had fallen behind. Like a sound server's thread, the device
// thread asks for real-time scheduling (counter "rt" says whether it got it); the
// decoding thread keeps the ordinary priority.

#include "media/AudioFileOpener.h"
#include "media/BassPlayer.h"
#include "media/Equalizer.h"
#include "media/OfflineAudioOutput.h"
#include "media/Resampler.h"
#include "media/Reverb.h"
#include "media/SynthPool.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <numbers>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sndfile.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;
constexpr double kRunSeconds = 8.0;

// ---- Files -------------------------------------------------------------------------

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Broadband music-like sound, encoded by lame.
QString makeMp3(int seconds)
{
    const QString wav = folder().filePath(QStringLiteral("load%1.wav").arg(seconds));
    const QString mp3 = folder().filePath(QStringLiteral("load%1.mp3").arg(seconds));
    if (QFile::exists(mp3))
        return mp3;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(wav).constData(), SFM_WRITE, &info);
    if (!file)
        return {};
    std::vector<float> block(2 * kRate);
    const double chord[] = {110, 220, 277.2, 329.6, 440, 880, 1760, 3520};
    unsigned noise = 1;
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = s + double(i) / kRate;
            double v = 0;
            for (double hz : chord)
                v += std::sin(2 * std::numbers::pi * hz * t) / 10;
            noise = noise * 1664525u + 1013904223u;
            const float n = float(noise >> 8) / float(1 << 24) * 0.04f - 0.02f;
            block[size_t(2 * i)] = float(v) + n;
            block[size_t(2 * i + 1)] = float(v) - n;
        }
        sf_writef_float(file, block.data(), kRate);
    }
    sf_close(file);
    QProcess lame;
    lame.start(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("128"), wav, mp3});
    if (!lame.waitForFinished(600000) || lame.exitCode() != 0)
        return {};
    QFile::remove(wav);
    return mp3;
}

QByteArray bigEndian(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// Four seconds of dense music: eight-note chords on four instruments, a new chord every
// eighth of a second, so the synthesizer always has many voices sounding.
QString makeMidi()
{
    const QString path = folder().filePath(QStringLiteral("load.mid"));
    if (QFile::exists(path))
        return path;
    QByteArray track;
    track += QByteArray::fromHex("00FF5103") + bigEndian(500000, 3);
    const char programs[] = {0, 48, 19, 73};  // piano, strings, organ, flute
    for (int ch = 0; ch < 4; ++ch)
        track += QByteArray(1, 0) + char(0xC0 | ch) + programs[ch];
    const int roots[] = {48, 53, 55, 50};
    for (int step = 0; step < 32; ++step) {
        const int root = roots[(step / 8) % 4];
        for (int n = 0; n < 8; ++n)
            track += QByteArray(1, 0) + char(0x90 | (n % 4)) + char(root + n * 4) + char(90);
        for (int n = 0; n < 8; ++n)  // 120 ticks (an eighth) later
            track += QByteArray(1, char(n == 0 ? 120 : 0)) + char(0x80 | (n % 4)) + char(root + n * 4) + char(0);
    }
    track += QByteArray::fromHex("00FF2F00");
    QByteArray smf = "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2);
    smf += "MTrk" + bigEndian(quint32(track.size()), 4) + track;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(smf) != smf.size())
        return {};
    return path;
}

// Digital silence: music that is there but cannot be heard, so the first sound after a
// play call is the new file's.
QString makeSilence(int seconds)
{
    const QString wav = folder().filePath(QStringLiteral("silence%1.wav").arg(seconds));
    if (QFile::exists(wav))
        return wav;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(wav).constData(), SFM_WRITE, &info);
    if (!file)
        return {};
    const std::vector<float> zeros(2 * kRate, 0.f);
    for (int s = 0; s < seconds; ++s)
        sf_writef_float(file, zeros.data(), kRate);
    sf_close(file);
    return wav;
}

QString fileOf(int kind)
{
    return kind == 0 ? makeMp3(30) : makeMidi();
}

// ---- Load --------------------------------------------------------------------------

// A second process spinning on every core, for as long as this object lives.
class CpuHog {
public:
    explicit CpuHog(bool on)
    {
        if (!on)
            return;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (unsigned i = 1; i < cores; ++i)
                std::thread(spin).detach();
            spin();
        }
    }
    ~CpuHog()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    [[noreturn]] static void spin()
    {
        volatile unsigned long n = 0;
        for (;;)
            n = n + 1;
    }
    pid_t pid_ = -1;
};

// ---- The two ways of playing ---------------------------------------------------------

// Decoding, equaliser, reverb and rate conversion inside the callback, as before.
class InlineChain {
public:
    explicit InlineChain(const QString& file)
        : opened_(OpenAudioFile(file, TBassPlay::kDefaultSoundFont)),
          rate_(opened_.decoder ? opened_.decoder->sampleRate() : kRate),
          equalizer_(rate_),
          reverb_(rate_),
          resampler_(rate_, kRate, 512),
          raw_(size_t(512 * (opened_.decoder ? opened_.decoder->channels() : 2))),
          chunk_(2 * 512)
    {
        std::array<int, Equalizer::kBands> gains{};
        for (int i = 0; i < Equalizer::kBands; ++i)
            gains[size_t(i)] = i % 2 ? 4 : -3;
        equalizer_.setGains(gains);
        reverb_.setLevel(16);
    }
    bool ok() const { return opened_.decoder != nullptr; }
    void render(float* stereo, int frames)
    {
        int done = 0;
        while (done < frames) {
            done += resampler_.produce(stereo + 2 * done, frames - done);
            if (done == frames)
                break;
            qint64 n = opened_.decoder->read(raw_.data(), 512);
            if (n == 0 && opened_.decoder->seek(0))  // loops
                n = opened_.decoder->read(raw_.data(), 512);
            const int channels = opened_.decoder->channels();
            for (qint64 i = 0; i < n; ++i) {
                chunk_[size_t(2 * i)] = raw_[size_t(i * channels)];
                chunk_[size_t(2 * i + 1)] = raw_[size_t(i * channels + (channels > 1 ? 1 : 0))];
            }
            equalizer_.process(chunk_.data(), int(n));
            reverb_.process(chunk_.data(), int(n));
            resampler_.feed(chunk_.data(), int(n));
        }
    }

private:
    OpenedAudio opened_;
    int rate_;
    Equalizer equalizer_;
    Reverb reverb_;
    Resampler resampler_;
    std::vector<float> raw_;
    std::vector<float> chunk_;
};

void configure(TBassPlay& player)
{
    player.SetEqualizerEnabled(true);
    for (int band = 0; band < TBassPlay::kBandCount; ++band)
        player.SetBandGain(band, band % 2 ? 4 : -3);
    player.SetReverbEnabled(true);
    player.SetReverbLevel(16);
}

// Real-time priority for the calling thread while this object lives, when allowed.
class RealTimeScope {
public:
    RealTimeScope()
    {
        pthread_getschedparam(pthread_self(), &policy_, &saved_);
        sched_param wanted{};
        wanted.sched_priority = 50;
        granted_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &wanted) == 0;
    }
    ~RealTimeScope()
    {
        if (granted_)
            pthread_setschedparam(pthread_self(), policy_, &saved_);
    }
    bool granted() const { return granted_; }

private:
    int policy_ = SCHED_OTHER;
    sched_param saved_{};
    bool granted_ = false;
};

struct DeviceFigures {
    int blocks = 0;
    int misses = 0;
    bool realTime = false;
    std::vector<double> lateMs;  // from the wake-up time to the block's completion
};

// Asks for a block on the device's schedule for `seconds`.
template <class Render>
DeviceFigures runDevice(Render&& render, double seconds)
{
    DeviceFigures figures;
    std::vector<float> block(2 * kBlockFrames);
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(kBlockFrames) / kRate));
    const int blocks = int(seconds * kRate / kBlockFrames);
    RealTimeScope realTime;
    figures.realTime = realTime.granted();
    const auto start = Clock::now();
    for (int k = 0; k < blocks; ++k) {
        const auto wake = start + k * period;
        std::this_thread::sleep_until(wake);
        render(block.data(), kBlockFrames);
        const auto done = Clock::now();
        figures.lateMs.push_back(std::chrono::duration<double, std::milli>(done - wake).count());
        if (done > wake + period)
            ++figures.misses;
        benchmark::DoNotOptimize(block.data());
    }
    figures.blocks = blocks;
    return figures;
}

void report(benchmark::State& state, DeviceFigures& f, double underruns)
{
    std::sort(f.lateMs.begin(), f.lateMs.end());
    state.counters["blocks"] = f.blocks;
    state.counters["rt"] = f.realTime;
    state.counters["missed"] = f.misses;
    state.counters["underruns"] = underruns;
    state.counters["p99_ms"] = f.lateMs[size_t(0.99 * double(f.lateMs.size() - 1))];
    state.counters["worst_ms"] = f.lateMs.back();
}

// Args: kind (0 mp3, 1 MIDI), load (0 idle, 1 both cores busy).
void BM_DeviceDeadlines_DecodeAhead(benchmark::State& state)
{
    const QString file = fileOf(int(state.range(0)));
    if (file.isEmpty())
        return state.SkipWithError("could not make the file (lame?)");
    for (auto _ : state) {
        auto* output = new OfflineAudioOutput(/*realTime=*/true);
        TBassPlay player{std::unique_ptr<AudioOutput>(output)};
        player.InitDevice();
        configure(player);
        if (!player.PlayFile(file, true))
            return state.SkipWithError(player.LastError().toStdString().c_str());
        CpuHog hog(state.range(1) != 0);
        DeviceFigures f = runDevice([&](float* b, int n) { output->pull(b, n); }, kRunSeconds);
        report(state, f, double(player.Underruns()));
    }
}
BENCHMARK(BM_DeviceDeadlines_DecodeAhead)
    ->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"midi", "load"})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_DeviceDeadlines_DecodeInCallback(benchmark::State& state)
{
    const QString file = fileOf(int(state.range(0)));
    if (file.isEmpty())
        return state.SkipWithError("could not make the file (lame?)");
    for (auto _ : state) {
        InlineChain chain(file);
        if (!chain.ok())
            return state.SkipWithError("the file did not open");
        CpuHog hog(state.range(1) != 0);
        DeviceFigures f = runDevice([&](float* b, int n) { chain.render(b, n); }, kRunSeconds);
        report(state, f, 0);
    }
}
BENCHMARK(BM_DeviceDeadlines_DecodeInCallback)
    ->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"midi", "load"})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From the play call until the device's next block holds sound (the play call, then
// one block), for a new file each time, with the device already running another one.
// The figure leaves out the wait for the device's next request (up to one period).
// Args: kind (0 mp3, 1 MIDI), load (0 idle, 1 both cores busy), device (0: the block is
// pulled on the calling thread at its ordinary priority; 1: at real-time priority, as a
// sound server's or SDL's device thread pulls it). Counter "loads": sound fonts loaded
// during the run (the process's first one loads the two kept ahead; later ones reuse them).
void BM_PlayCallToFirstBlock(benchmark::State& state)
{
    const QString file = fileOf(int(state.range(0)));
    const QString other = makeMp3(30);
    if (file.isEmpty() || other.isEmpty())
        return state.SkipWithError("could not make the files (lame?)");
    const int loadsBefore = SynthPool::shared()->loads();
    auto* output = new OfflineAudioOutput(/*realTime=*/true);
    TBassPlay player{std::unique_ptr<AudioOutput>(output)};
    player.InitDevice();
    configure(player);
    CpuHog hog(state.range(1) != 0);
    const bool deviceThread = state.range(2) != 0;
    std::vector<float> block(2 * kBlockFrames);
    std::vector<double> ms;
    int silent = 0;
    for (auto _ : state) {
        player.PlayFile(other, false);
        output->pull(block.data(), kBlockFrames);
        // Music is changed seconds apart, not back to back: the sound font a MIDI file
        // needs is loaded in the background at the start.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const auto start = Clock::now();
        if (!player.ChangeMusic(file, false))
            return state.SkipWithError(player.LastError().toStdString().c_str());
        if (deviceThread) {
            RealTimeScope realTime;
            output->pull(block.data(), kBlockFrames);
        } else {
            output->pull(block.data(), kBlockFrames);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bool sounding = false;
        for (int i = kBlockFrames; i < 2 * kBlockFrames; ++i)
            sounding |= block[size_t(i)] != 0.f;
        silent += !sounding;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[size_t(0.9 * double(ms.size() - 1))];
    state.counters["worst_ms"] = ms.back();
    state.counters["silent_blocks"] = silent;
    state.counters["loads"] = SynthPool::shared()->loads() - loadsBefore;
}
BENCHMARK(BM_PlayCallToFirstBlock)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->ArgNames({"midi", "load", "device"})
    ->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sound device with a short period (64 frames, 1.45 ms) on a real-time thread of its
// own, as a sound server runs it: it notes when it first plays sound after being armed.
class PollingDevice {
public:
    static constexpr int kPeriodFrames = 64;

    explicit PollingDevice(OfflineAudioOutput& output) : output_(output), thread_([this] { run(); }) {}
    ~PollingDevice()
    {
        stop_ = true;
        thread_.join();
    }
    PollingDevice(const PollingDevice&) = delete;
    PollingDevice& operator=(const PollingDevice&) = delete;

    void arm()
    {
        heard_.store(0);
        armed_.store(true);
    }
    // When sound was first played after arm(); nullopt when none came within a second.
    std::optional<Clock::time_point> firstSound() const
    {
        const auto giveUp = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < giveUp) {
            if (const auto ns = heard_.load())
                return Clock::time_point(Clock::duration(ns));
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return std::nullopt;
    }
    bool realTime() const { return realTime_.load(); }

private:
    void run()
    {
        RealTimeScope realTime;
        realTime_ = realTime.granted();
        std::vector<float> block(2 * kPeriodFrames);
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(double(kPeriodFrames) / kRate));
        auto wake = Clock::now();
        while (!stop_) {
            wake += period;
            std::this_thread::sleep_until(wake);
            output_.pull(block.data(), kPeriodFrames);
            if (!armed_.load())
                continue;
            if (std::any_of(block.begin(), block.end(), [](float v) { return v != 0.f; })) {
                heard_.store(Clock::now().time_since_epoch().count());
                armed_.store(false);
            }
        }
    }

    OfflineAudioOutput& output_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> armed_{false};
    std::atomic<bool> realTime_{false};
    std::atomic<Clock::rep> heard_{0};
    std::thread thread_;
};

// From the play call until a running sound device (short period, own real-time thread)
// plays the new file's first sound, replacing music that plays silence. The user-interface
// thread's own work after the handover is not in this figure, nor more than one short
// period of waiting for the device. Args: kind (0 mp3, 1 MIDI), load (0 idle, 1 both
// cores busy).
void BM_PlayCallToDeviceSound(benchmark::State& state)
{
    const QString file = fileOf(int(state.range(0)));
    const QString silence = makeSilence(30);
    if (file.isEmpty() || silence.isEmpty())
        return state.SkipWithError("could not make the files (lame?)");
    auto* output = new OfflineAudioOutput(/*realTime=*/true);
    TBassPlay player{std::unique_ptr<AudioOutput>(output)};
    player.InitDevice();
    configure(player);
    PollingDevice device(*output);
    CpuHog hog(state.range(1) != 0);
    std::vector<double> ms;
    int unheard = 0;
    for (auto _ : state) {
        player.PlayFile(silence, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        device.arm();
        const auto start = Clock::now();
        if (!player.ChangeMusic(file, false))
            return state.SkipWithError(player.LastError().toStdString().c_str());
        if (const auto heard = device.firstSound())
            ms.push_back(std::chrono::duration<double, std::milli>(*heard - start).count());
        else
            ++unheard;
    }
    if (ms.empty())
        return state.SkipWithError("no sound came");
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[size_t(0.9 * double(ms.size() - 1))];
    state.counters["worst_ms"] = ms.back();
    state.counters["unheard"] = unheard;
    state.counters["rt"] = device.realTime();
}
BENCHMARK(BM_PlayCallToDeviceSound)
    ->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"midi", "load"})
    ->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
