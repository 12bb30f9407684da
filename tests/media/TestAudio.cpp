/*
 * Builds test inputs and measures outputs for the media tests. writeWav renders a Tone through
 * libsndfile, and writeMidi puts together a one-track MIDI file byte by byte and saves it with
 * writeBytes. encodeMp3 runs the external lame encoder, and rms, peak, allFinite and toDb measure
 * interleaved stereo vectors. OfflinePlayer wires TBassPlay to an OfflineAudioOutput the test
 * pulls from, and peakBin and binOf relate the player's spectrum to a frequency. Write failures
 * throw std::runtime_error, while a missing tool shows up as false or as a failed AssertionResult.
 */
#include "TestAudio.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#include <stdexcept>

namespace testaudio {

void writeWav(const QString& path, const Tone& tone, int format)
{
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    // A format of 0 selects 16-bit PCM wav.
    info.format = format ? format : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write wav");
    const int toneFrames = int(std::lround(tone.seconds * tone.sampleRate));
    // The tone and the silence after it, in frames: 1.0 s plus 0.5 s at 44100 Hz gives 44100 +
    // 22050 = 66150 frames.
    const int frames = toneFrames + int(std::lround(tone.silenceAfter * tone.sampleRate));
    // Zero-filled, so the silent tail needs no loop of its own.
    std::vector<float> samples(size_t(frames * tone.channels), 0.f);
    for (int i = 0; i < toneFrames; ++i) {
        // The same value goes to every channel of frame i.
        const float v = float(tone.amplitude * std::sin(2 * std::numbers::pi * tone.hz * i / tone.sampleRate));
        for (int ch = 0; ch < tone.channels; ++ch)
            samples[size_t(i * tone.channels + ch)] = v;
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

::testing::AssertionResult soundFontInstalled()
{
    if (QFile::exists(TBassPlay::kDefaultSoundFont))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing: the MIDI sound font "
                                         << TBassPlay::kDefaultSoundFont.toStdString()
                                         << " (Debian package timgm6mb-soundfont, see scripts/setup)";
}

::testing::AssertionResult lameInstalled()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing: the mp3 encoder lame (Debian package lame, see scripts/setup)";
}

bool encodeMp3(const QString& wav, const QString& mp3)
{
    // Looks lame up on the PATH first, so a missing encoder returns false without starting any
    // process.
    if (QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        return false;
    QProcess lame;
    lame.start(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("128"), wav, mp3});
    // Waits up to 60 s; true only for a normal exit with code 0.
    return lame.waitForFinished(60000) && lame.exitStatus() == QProcess::NormalExit && lame.exitCode() == 0;
}

namespace {

// Writes the low `bytes` bytes of v, most significant first: bigEndian(480, 2) gives 0x01 0xE0.
QByteArray bigEndian(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

}  // namespace

void writeMidi(const QString& path, int notes)
{
    const int ticksPerQuarter = 480;
    QByteArray track;
    track += QByteArray::fromHex("00FF5103") + bigEndian(500000, 3);  // 120 beats a minute
    track += QByteArray::fromHex("00C000");                            // piano on channel 1
    for (int n = 0; n < notes; ++n) {
        // Keys cycle from 60 to 71, so a 13th note repeats key 60.
        const char key = char(60 + n % 12);
        track += QByteArray::fromHex("0090") + key + char(100);
        track += QByteArray::fromHex("8360") + char(0x80) + key + char(0);  // 480 ticks later
    }
    track += QByteArray::fromHex("00FF2F00");
    // Header of length 6 for format 0 with one track and ticksPerQuarter ticks per quarter note,
    // followed by the track chunk with its byte length.
    QByteArray smf = "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(ticksPerQuarter, 2);
    smf += "MTrk" + bigEndian(quint32(track.size()), 4) + track;
    writeBytes(path, smf);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Throws when the file cannot be opened or fewer bytes than given were written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

double rms(const std::vector<float>& stereo, int channel, int skipFrames)
{
    double sum = 0;
    size_t n = 0;
    // Starts at sample 2 * skipFrames + channel and steps by 2; skipFrames 10 on channel 1 starts
    // at index 21. Nothing left to read gives 0.
    for (size_t i = size_t(2 * skipFrames + channel); i < stereo.size(); i += 2, ++n)
        sum += double(stereo[i]) * stereo[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

double peak(const std::vector<float>& stereo, int channel)
{
    double p = 0;
    // Largest absolute value on one channel; an empty vector gives 0.
    for (size_t i = size_t(channel); i < stereo.size(); i += 2)
        p = std::max(p, double(std::fabs(stereo[i])));
    return p;
}

bool allFinite(const std::vector<float>& stereo)
{
    return std::all_of(stereo.begin(), stereo.end(), [](float v) { return std::isfinite(v); });
}

double toDb(double ratio)
{
    // A ratio of 0.5 gives about -6.02 dB; a ratio of 0 gives negative infinity.
    return 20 * std::log10(ratio);
}

OfflinePlayer::OfflinePlayer()
    : output(new OfflineAudioOutput), player(std::unique_ptr<AudioOutput>(output))
{
    player.InitDevice();
    player.SetEqualizerEnabled(true);  // as the program starts it
}

int peakBin(TBassPlay& player)
{
    std::array<float, SpectrumSource::kBins> spectrum{};
    if (!player.GetSpectrum(spectrum))
        return -1;
    // Gives -1 when GetSpectrum fails; the search starts at bin 1, so the constant component in
    // bin 0 can never win.
    return int(std::max_element(spectrum.begin() + 1, spectrum.end()) - spectrum.begin());
}

int binOf(double hz)
{
    // Each bin spans kOutputRate / kSize Hz; the frequency is divided by that width and rounded to
    // the nearest bin.
    return int(std::lround(hz * SampleHistory::kSize / TBassPlay::kOutputRate));
}

}  // namespace testaudio
