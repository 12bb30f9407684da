// The player's whole chain offline, and the delay from a play call to the first sound.
// The mp3 files are made here: a synthesized wav encoded by lame.

#include "media/AudioFileOpener.h"
#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <random>
#include <sndfile.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;  // what a sound device asks for at a time

// A chord that swells and fades, over a little noise: broadband, like music.
QString makeMp3(const QTemporaryDir& dir, int seconds)
{
    const QString wav = dir.filePath(QStringLiteral("music%1.wav").arg(seconds));
    const QString mp3 = dir.filePath(QStringLiteral("music%1.mp3").arg(seconds));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(wav).constData(), SFM_WRITE, &info);
    if (!file)
        return {};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    std::vector<float> block(2 * kRate);
    const double chord[] = {110, 220, 277.2, 329.6, 440, 880, 1760, 3520};
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = s + double(i) / kRate;
            double v = 0;
            for (double hz : chord)
                v += std::sin(2 * std::numbers::pi * hz * t) / 10;
            v *= 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 0.25 * t);
            block[size_t(2 * i)] = float(v) + noise(random);
            block[size_t(2 * i + 1)] = float(v) + noise(random);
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

const QString& mp3Of(int seconds)
{
    static QTemporaryDir dir;
    static QString oneMinute, fiveMinutes;
    QString& file = seconds == 60 ? oneMinute : fiveMinutes;
    if (file.isEmpty())
        file = makeMp3(dir, seconds);
    return file;
}

struct Rig {
    Rig() : output(new OfflineAudioOutput), player(std::unique_ptr<AudioOutput>(output))
    {
        player.InitDevice();
    }
    OfflineAudioOutput* output;
    TBassPlay player;
};

// Decode, ten active bands, reverb, volume, balance and level for one minute of mp3, with
// the spectrum read every fourth block (about 10 times a second, as a display asks).
void BM_WholeChainOneMinuteMp3(benchmark::State& state)
{
    const QString mp3 = mp3Of(60);
    if (mp3.isEmpty())
        return state.SkipWithError("could not make the mp3 (is lame installed?)");
    std::vector<float> block(2 * kBlockFrames);
    std::array<float, SpectrumSource::kBins> spectrum{};
    quint64 levels = 0;
    for (auto _ : state) {
        Rig rig;
        rig.player.SetEqualizerEnabled(true);
        for (int band = 0; band < TBassPlay::kBandCount; ++band)
            rig.player.SetBandGain(band, band % 2 ? 4 : -3);
        rig.player.SetReverbEnabled(true);
        rig.player.SetReverbLevel(16);
        rig.player.SetVolume(0.8f);
        rig.player.SetPan(0.2f);
        if (!rig.player.PlayFile(mp3, false))
            return state.SkipWithError("the mp3 did not play");
        for (int n = 0; rig.player.IsPlaying(); ++n) {
            rig.output->pull(block.data(), kBlockFrames);
            if (n % 4 == 0) {
                rig.player.GetSpectrum(spectrum);
                levels += rig.player.Level();
            }
        }
        benchmark::DoNotOptimize(spectrum);
    }
    benchmark::DoNotOptimize(levels);
    // Seconds of sound per second of work: how many times faster than real time.
    state.counters["x_realtime"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeChainOneMinuteMp3)->Unit(benchmark::kMillisecond);

// The decoding alone, for comparison with the whole chain.
void BM_DecodeOnlyOneMinuteMp3(benchmark::State& state)
{
    const QString mp3 = mp3Of(60);
    if (mp3.isEmpty())
        return state.SkipWithError("could not make the mp3 (is lame installed?)");
    std::vector<float> buffer(2 * 512);
    for (auto _ : state) {
        OpenedAudio opened = OpenAudioFile(mp3, QString());
        while (opened.decoder->read(buffer.data(), 512) > 0) {
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeOnlyOneMinuteMp3)->Unit(benchmark::kMillisecond);

// From the play call to the first block the output receives, for a five-minute mp3.
void BM_PlayToFirstSampleFiveMinuteMp3(benchmark::State& state)
{
    const QString mp3 = mp3Of(300);
    if (mp3.isEmpty())
        return state.SkipWithError("could not make the mp3 (is lame installed?)");
    Rig rig;
    rig.player.SetEqualizerEnabled(true);
    std::vector<float> block(2 * kBlockFrames);
    for (auto _ : state) {
        if (!rig.player.PlayFile(mp3, false))
            return state.SkipWithError("the mp3 did not play");
        rig.output->pull(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    // The last block must hold sound, or the figure measured nothing.
    bool sounding = false;
    for (int i = 2 * (kBlockFrames / 2); i < 2 * kBlockFrames; ++i)
        sounding |= block[size_t(i)] != 0.f;
    if (!sounding)
        state.SkipWithError("the first block was silent");
}
BENCHMARK(BM_PlayToFirstSampleFiveMinuteMp3)->Unit(benchmark::kMillisecond);

}  // namespace
