#include "TestAudio.h"

#include "media/AudioFileOpener.h"
#include "media/MidiTempoMap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testaudio;

namespace {

QByteArray be(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

QByteArray smf(quint16 division, const QList<QByteArray>& tracks)
{
    QByteArray out = "MThd" + be(6, 4) + be(1, 2) + be(quint32(tracks.size()), 2) + be(division, 2);
    for (const QByteArray& t : tracks)
        out += "MTrk" + be(quint32(t.size()), 4) + t;
    return out;
}

const QByteArray kEndOfTrack = QByteArray::fromHex("00FF2F00");

TEST(MidiTempoMap, TempoChangesShapeTheTimeline)
{
    // Tempo track: 120 bpm, then 60 bpm from beat 2. Note track: running status, a
    // system-exclusive message, last note off at beat 4.
    const QByteArray tempo = QByteArray::fromHex("00FF5103") + be(500000, 3)
                             + QByteArray::fromHex("8740FF5103") + be(1000000, 3) + kEndOfTrack;
    const QByteArray notes = QByteArray::fromHex("00903C64" "00F0037E7FF7" "83604000" "8360"
                                                 "3C00" "8740803C00") + kEndOfTrack;
    const auto map = MidiTempoMap::parse(smf(480, {tempo, notes}));
    ASSERT_TRUE(map);
    EXPECT_DOUBLE_EQ(map->durationSeconds(), 3.0);  // two beats at 0.5 s, then two at 1 s
    EXPECT_DOUBLE_EQ(map->secondsAt(480), 0.5);
    EXPECT_DOUBLE_EQ(map->secondsAt(1440), 2.0);
    EXPECT_EQ(map->tickAt(2.0), 1440);
    EXPECT_EQ(map->tickAt(-1.0), 0);
}

TEST(MidiTempoMap, SmpteTimingCountsTicksPerSecond)
{
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
    const auto map = MidiTempoMap::parse(smf(0xE728, {QByteArray::fromHex("9361903C00") + kEndOfTrack}));
    ASSERT_TRUE(map);
    EXPECT_DOUBLE_EQ(map->durationSeconds(), 2.529);
}

TEST(MidiTempoMap, MalformedFilesAreRefused)
{
    const QByteArray good = smf(480, {QByteArray::fromHex("00903C64") + kEndOfTrack});
    ASSERT_TRUE(MidiTempoMap::parse(good));
    QByteArray lyingLength = good;
    lyingLength[21] = char(0x7F);  // the track claims more bytes than there are
    const QList<QByteArray> bad{
        good.left(20),
        lyingLength,
        smf(480, {QByteArray::fromHex("003C64") + kEndOfTrack}),   // data before any status
        smf(480, {QByteArray::fromHex("00903C")}),                 // message cut short
        smf(480, {QByteArray::fromHex("00F1") + kEndOfTrack}),     // no such event in a file
        smf(0, {kEndOfTrack}),                                     // no timing
        "RIFF" + good.mid(4),
    };
    for (int i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(MidiTempoMap::parse(bad[i])) << i;
}

TEST(OpenAudioFile, MonoFileReachesBothChannels)
{
    QTemporaryDir dir;
    const QString mono = dir.filePath(QStringLiteral("mono.wav"));
    writeWav(mono, {1000, 0.5, 0.5, 44100, 1});
    OfflinePlayer rig;
    ASSERT_TRUE(rig.player.PlayFile(mono, false));
    const auto out = rig.pullSeconds(0.2);
    EXPECT_NEAR(rms(out, 0), 0.5 / std::sqrt(2.0), 0.01);
    for (size_t i = 0; i < out.size(); i += 2)
        ASSERT_EQ(out[i], out[i + 1]);
}

TEST(OpenAudioFile, DecoderIsChosenByContentNotName)
{
    ASSERT_TRUE(soundFontInstalled());
    QTemporaryDir dir;
    const QString midiNamedWav = dir.filePath(QStringLiteral("tune.wav"));
    writeMidi(midiNamedWav, 1);
    OpenedAudio opened = OpenAudioFile(midiNamedWav, TBassPlay::kDefaultSoundFont);
    ASSERT_TRUE(opened.decoder) << opened.error.toStdString();
    EXPECT_EQ(opened.decoder->channels(), 2);
    EXPECT_EQ(opened.decoder->frameCount(), 1.5 * 44100);  // a half-second note and a second of release
}

}  // namespace
