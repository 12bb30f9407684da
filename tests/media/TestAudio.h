#pragma once

#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// Sound files made on the spot, and a player wired to an output the test pulls from.
namespace testaudio {

struct Tone {
    double hz = 1000;
    double amplitude = 0.5;
    double seconds = 1.0;
    int sampleRate = 44100;
    int channels = 2;
    double silenceAfter = 0;  // seconds of silence after the tone
};

// A sine as 16-bit PCM wav, or in another libsndfile format (SF_FORMAT_* bits).
void writeWav(const QString& path, const Tone& tone, int format = 0);
// What scripts/setup installs for these tests, checked up front so that a machine
// without it fails with one line naming what is missing.
::testing::AssertionResult soundFontInstalled();
::testing::AssertionResult lameInstalled();

// Encodes a wav into mp3 with lame; false when lame is missing or fails.
bool encodeMp3(const QString& wav, const QString& mp3);
// A standard MIDI file of `notes` quarter notes of an acoustic grand piano at 120 beats a
// minute (half a second each), built byte by byte.
void writeMidi(const QString& path, int notes);
void writeBytes(const QString& path, const QByteArray& bytes);

// Per channel of interleaved stereo.
double rms(const std::vector<float>& stereo, int channel, int skipFrames = 0);
double peak(const std::vector<float>& stereo, int channel);
bool allFinite(const std::vector<float>& stereo);
double toDb(double ratio);

// The player on an offline output, device already opened.
struct OfflinePlayer {
    OfflinePlayer();
    std::vector<float> pull(int frames) { return output->pull(frames); }
    std::vector<float> pullSeconds(double seconds) { return pull(int(seconds * TBassPlay::kOutputRate)); }

    OfflineAudioOutput* output;
    TBassPlay player;
};

// The strongest bin of the player's spectrum (the constant component left out).
int peakBin(TBassPlay& player);
// Bin of `hz` at 44.1 kHz.
int binOf(double hz);

}  // namespace testaudio
