/*
 * Checks the player's equalizer, reverb, resampling and the text forms of its settings. Each
 * measurement uses a fresh OfflinePlayer so no filter state carries across. playedRms sets up a
 * player through a callback, plays a file and measures left-channel RMS; dividing a shaped run by
 * a flat run gives the gain in dB. The text tests cover writing settings as a fixed-length hex
 * string, reading it back with clamping and defaults, and the frequency, bit-rate and length line.
 */
#include "TestAudio.h"

#include "media/EffectsText.h"
#include "media/Equalizer.h"
#include "media/Reverb.h"
#include "media/StreamInfoText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testaudio;

namespace {

// Ten bands of eight hex digits each. The writing test shows −3 as FFFFFFFD and 12 as 0000000C.
const QString kZeroGains = QString(80, QLatin1Char('0'));

// RMS of the left channel of a tone played through a player set up by `setUp`,
// after the filters have settled.
double playedRms(const QString& file, const std::function<void(TBassPlay&)>& setUp)
{
    OfflinePlayer rig;
    setUp(rig.player);
    EXPECT_TRUE(rig.player.PlayFile(file, false));
    // The third argument skips kOutputRate/10 frames, a tenth of a second, so filter start-up is
    // left out of the measurement.
    return rms(rig.pullSeconds(0.5), 0, TBassPlay::kOutputRate / 10);
}

class EffectsTest : public ::testing::Test {
protected:
    // The counter gives every call its own file name.
    QString tone(const Tone& t)
    {
        const QString path = dir.filePath(QStringLiteral("tone%1.wav").arg(++count));
        writeWav(path, t);
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

// Band 4 must lift or cut 1 kHz by the full gain and leave 80 Hz alone. Band 0 must reach 80 Hz.
// Band 9 must reach 16 kHz without touching 80 Hz. All within 0.3 dB.
TEST_F(EffectsTest, BandGainLiftsItsOwnFrequencyOnly)
{
    struct Case {
        double hz;
        int band, gain;
        double expectedDb, toleranceDb;
    };
    const Case cases[] = {
        {1000, 4, 12, 12, 0.3},  // the band's centre
        {80, 4, 12, 0, 0.3},     // far below it
        {1000, 4, -12, -12, 0.3},
        {80, 0, 9, 9, 0.3},
        {16000, 9, 6, 6, 0.3},
        {80, 9, 15, 0, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, band " << c.band << " at " << c.gain);
        const QString file = tone({c.hz, 0.25, 1.0});
        const double flat = playedRms(file, [](TBassPlay&) {});
        const double shaped = playedRms(file, [&](TBassPlay& p) { p.SetBandGain(c.band, c.gain); });
        EXPECT_NEAR(toDb(shaped / flat), c.expectedDb, c.toleranceDb);
    }
}

// With a 12 dB gain set but the equalizer off, the ratio must be 1 within 1e-6. That means the
// filters are bypassed, not merely set flat.
TEST_F(EffectsTest, EqualiserOffLeavesTheSoundAlone)
{
    const QString file = tone({1000, 0.25, 1.0});
    const double flat = playedRms(file, [](TBassPlay&) {});
    const double off = playedRms(file, [](TBassPlay& p) {
        p.SetBandGain(4, 12);
        p.SetEqualizerEnabled(false);
    });
    EXPECT_NEAR(off / flat, 1.0, 1e-6);
}

// With every gain at 15, bands at or above half the rate are dropped. 44100 keeps all 10, 32000
// keeps 9, 22050 keeps 7 and 8000 keeps 6.
TEST(EqualizerBands, BandsAtOrAboveHalfTheRateAreLeftOut)
{
    struct Case {
        int rate, activeBands;
    };
    for (const Case& c : {Case{44100, 10}, Case{32000, 9}, Case{22050, 7}, Case{8000, 6}}) {
        Equalizer eq(c.rate);
        std::array<int, Equalizer::kBands> gains;
        gains.fill(15);
        eq.setGains(gains);
        EXPECT_EQ(eq.activeBands(), c.activeBands) << c.rate;
    }
}

// A loud 0.9 tone at 22050 Hz, with every band and the reverb at their maximum, must stay finite.
// The info text must report the file's own 22 kHz rate.
TEST_F(EffectsTest, EveryEffectAtItsLimitStaysFiniteAt22050Hz)
{
    const QString file = tone({1000, 0.9, 1.0, 22050});
    OfflinePlayer rig;
    for (int band = 0; band < Equalizer::kBands; ++band)
        rig.player.SetBandGain(band, 15);
    rig.player.SetReverbEnabled(true);
    rig.player.SetReverbLevel(32);
    ASSERT_TRUE(rig.player.PlayFile(file, false));
    EXPECT_TRUE(rig.player.InfoText().startsWith(QStringLiteral("频率:22khz ")));
    const auto out = rig.pullSeconds(0.8);
    EXPECT_TRUE(allFinite(out));
    EXPECT_GT(rms(out, 0), 0.1);
    // The spectrum is of the file's own rate: 1 kHz lies in bin 1000 × 1024 / 22050.
    EXPECT_EQ(peakBin(rig.player), 46);
}

TEST_F(EffectsTest, FileAtAnotherRateIsPlayedAtItsPitch)
{
    const QString file = tone({1000, 0.5, 1.0, 22050});
    OfflinePlayer rig;
    ASSERT_TRUE(rig.player.PlayFile(file, false));
    const auto out = rig.pullSeconds(0.5);
    int crossings = 0;
    for (size_t i = 2; i < out.size(); i += 2)
        crossings += (out[i - 2] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings / 2.0 / 0.5, 1000, 5);  // two crossings a cycle
    EXPECT_NEAR(rms(out, 0, 100), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(rig.player.LengthMs(), 1000);
}

// The tail starts at 0.3 s, after the 0.2 s tone has ended. The index is doubled because the
// samples are interleaved stereo. With reverb off, the tail must be exactly silent.
TEST_F(EffectsTest, ReverbLeavesATailThatFollowsItsLevel)
{
    const QString file = tone({1000, 0.5, 0.2, 44100, 2, 0.8});
    auto tailRms = [&](bool on, int level) {
        OfflinePlayer rig;
        rig.player.SetReverbEnabled(on);
        rig.player.SetReverbLevel(level);
        EXPECT_TRUE(rig.player.PlayFile(file, false));
        const auto out = rig.pullSeconds(0.7);
        std::vector<float> tail(out.begin() + 2 * int(0.3 * TBassPlay::kOutputRate), out.end());
        return rms(tail, 0);
    };
    EXPECT_EQ(tailRms(false, 32), 0.0);
    const double loud = tailRms(true, 32);
    const double soft = tailRms(true, 2);
    EXPECT_GT(loud, 0.005);
    // The wet mix is level × 0.5 − 16 dB: 0 dB at level 32, −15 dB at level 2, so the
    // tail (all wet) stands 15 dB apart.
    EXPECT_NEAR(toDb(loud / soft), 15.0, 0.5);
}

// Reverb comes first as two digits, then the gains. Negative gains are written as 32-bit two's
// complement, so −3 becomes FFFFFFFD.
TEST(EffectsText, DefaultsGainsAndNegativeValuesAreWrittenAsStored)
{
    OfflinePlayer rig;
    TBassPlay& p = rig.player;
    EXPECT_EQ(p.EffectsToString(), QStringLiteral("00") + kZeroGains) << "reverb off reads as level 0";
    p.SetReverbEnabled(true);
    EXPECT_EQ(p.EffectsToString(), QStringLiteral("01") + kZeroGains);

    p.SetBandGain(0, -3);
    p.SetBandGain(9, 12);
    const QString text = p.EffectsToString();
    EXPECT_EQ(text.size(), EffectsText::kLength);
    EXPECT_EQ(text, QStringLiteral("01FFFFFFFD") + QString(64, QLatin1Char('0')) + QStringLiteral("0000000C"));
}

// The level is set while reverb is on, then the switch is set to the case's value. The receiver
// starts with the opposite switch, so only the text can decide it. The level is checked only when
// reverb is on, because off is written as level 0.
TEST(EffectsText, RoundTripKeepsGainsReverbAndItsSwitch)
{
    const std::array<int, 10> gains{4, 2, 0, -3, -6, -6, -3, 0, 3, 5};
    for (bool reverb : {true, false}) {
        SCOPED_TRACE(reverb);
        OfflinePlayer from;
        for (int i = 0; i < 10; ++i)
            from.player.SetBandGain(i, gains[size_t(i)]);
        from.player.SetReverbEnabled(true);
        from.player.SetReverbLevel(20);
        from.player.SetReverbEnabled(reverb);
        const QString text = from.player.EffectsToString();

        OfflinePlayer to;
        to.player.SetReverbEnabled(!reverb);  // whatever it was, the text decides
        to.player.EffectsFromString(text);
        EXPECT_EQ(to.player.IsReverbEnabled(), reverb);
        if (reverb) {
            EXPECT_EQ(to.player.ReverbLevel(), 20);
        }
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(to.player.BandGain(i), gains[size_t(i)]) << i;
        EXPECT_EQ(to.player.EffectsToString(), text);
    }
}

// Band 1 is preset to 9, and every case expects 0, so missing, damaged or cut fields reset to 0
// rather than keep the old value. FF clamps to level 32 and switches reverb on. 0x64 (100) clamps
// to 15, and FFFFFF00 (−256) clamps to −15. ZZ switches reverb off at level 0.
TEST(EffectsText, ReadingClampsFillsAndIgnores)
{
    struct Case {
        const char* what;
        QString text;
        bool reverb;
        int level, gain0, gain1;
    };
    const Case cases[] = {
        {"out of range", QStringLiteral("FF00000064FFFFFF00"), true, 32, 15, -15},
        {"short text", QStringLiteral("05FFFFFFFE"), true, 5, -2, 0},
        {"damaged fields", QStringLiteral("ZZ0000000700000X00"), false, 0, 7, 0},
        {"cut field", QStringLiteral("030000000700000"), true, 3, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfflinePlayer rig;
        rig.player.SetBandGain(1, 9);
        rig.player.EffectsFromString(c.text);
        EXPECT_EQ(rig.player.IsReverbEnabled(), c.reverb);
        EXPECT_EQ(rig.player.ReverbLevel(), c.level);
        EXPECT_EQ(rig.player.BandGain(0), c.gain0);
        EXPECT_EQ(rig.player.BandGain(1), c.gain1);
    }
}

// Unlike a short text, which resets the fields it lacks, an empty text leaves every setting as it
// was.
TEST(EffectsText, EmptyTextChangesNothing)
{
    OfflinePlayer rig;
    rig.player.SetBandGain(3, -4);
    rig.player.SetReverbEnabled(true);
    rig.player.SetReverbLevel(7);
    const QString before = rig.player.EffectsToString();
    rig.player.EffectsFromString(QString());
    EXPECT_EQ(rig.player.EffectsToString(), before);
}

// A band changed while the equalizer is off keeps its old gain. Band 10 does not exist and reads
// 0. A level set while reverb is off is ignored and reads the default of 1, the same 1 written as
// "01" in the text test. Out-of-range values clamp to kMaxGainDb and kMaxLevel.
TEST(EffectSettings, BandsAndReverbLevelChangeOnlyWhileSwitchedOn)
{
    OfflinePlayer rig;
    TBassPlay& p = rig.player;
    p.SetBandGain(2, 6);
    p.SetEqualizerEnabled(false);
    p.SetBandGain(2, -6);
    EXPECT_EQ(p.BandGain(2), 6);
    p.SetEqualizerEnabled(true);
    p.SetBandGain(2, 40);
    EXPECT_EQ(p.BandGain(2), Equalizer::kMaxGainDb);
    p.SetBandGain(10, 5);  // no such band
    EXPECT_EQ(p.BandGain(10), 0);

    p.SetReverbLevel(9);
    EXPECT_EQ(p.ReverbLevel(), 1);
    p.SetReverbEnabled(true);
    p.SetReverbLevel(99);
    EXPECT_EQ(p.ReverbLevel(), Reverb::kMaxLevel);
}

// Bit rate is bytes × 8 / seconds / 1000, truncated: 2960000 × 8 / 185 = 128, and 100000 × 8 /
// 59.9 ≈ 13.36 → 13. The rate and seconds are truncated too (22050 → 22, 59.9 → 59). A
// whole-minute length drops its seconds, and zero seconds gives 0 kbps and an empty length.
TEST(StreamInfoText, FrequencyBitRateAndLength)
{
    struct Case {
        int rate;
        qint64 bytes;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {44100, 2960000, 185.0, "频率:44khz 码率:128kbps 长度:3分钟5秒"},
        {48000, 1920000, 120.0, "频率:48khz 码率:128kbps 长度:2分钟"},
        {22050, 100000, 59.9, "频率:22khz 码率:13kbps 长度:59秒"},
        {44100, 5000, 0.0, "频率:44khz 码率:0kbps 长度:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StreamInfoText(c.rate, c.bytes, c.seconds), QString::fromUtf8(c.text));
}

}  // namespace
