// Synthesizers are loaded ahead and reused from file to file: a reused one must sound
// exactly like a newly loaded one, and the pool must load only what it has to.

#include "TestAudio.h"

#include "media/MidiDecoder.h"
#include "media/SynthPool.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace testaudio;

namespace {

const QString kFont = TBassPlay::kDefaultSoundFont;

QByteArray be(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

QByteArray smf(const QByteArray& events)
{
    const QByteArray track = events + QByteArray::fromHex("00FF2F00");
    return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(480, 2) + "MTrk" + be(quint32(track.size()), 4)
           + track;
}

// Strings with deep reverb and chorus: the effects keep a tail and a phase of their own.
QByteArray tune()
{
    return smf(QByteArray::fromHex("00C030" "00B05B7F" "00B05D7F"
                                   "00903C64" "8360803C00" "0090437F" "00904064" "8740804300"
                                   "0080400" "0"));
}

// Leaves its mark on every channel setting a reset must undo: another instrument, volume,
// pan, pitch bend, sustain pedal, all effects up, and notes still sounding.
QByteArray otherTune()
{
    return smf(QByteArray::fromHex("00C113" "00C000" "00B0073C" "00B00A10" "00E00060" "00B04040"
                                   "00B05B7F" "00B05D7F" "00903064" "00913764" "0090547F"
                                   "8F00803000"));
}

std::unique_ptr<MidiDecoder> open(const QByteArray& midi, const std::shared_ptr<SynthPool>& pool)
{
    bool missing = false;
    auto decoder = MidiDecoder::open(midi, kFont, &missing, pool);
    EXPECT_TRUE(decoder) << "sound font missing: " << missing;
    return decoder;
}

// Reads as the decoding thread does, in blocks of 256 frames, to the end.
std::vector<float> renderAll(MidiDecoder& decoder)
{
    std::vector<float> out(size_t(2 * decoder.frameCount()));
    qint64 done = 0;
    while (qint64 n = decoder.read(out.data() + 2 * done, std::min<qint64>(256, decoder.frameCount() - done)))
        done += n;
    EXPECT_EQ(done, decoder.frameCount());
    return out;
}

void readFrames(MidiDecoder& decoder, qint64 frames)
{
    std::vector<float> scratch(size_t(2 * frames));
    ASSERT_EQ(decoder.read(scratch.data(), frames), frames);
}

TEST(SynthPool, ReusedSynthesizerSoundsLikeANewOne)
{
    ASSERT_TRUE(soundFontInstalled());
    std::vector<float> fresh;
    {
        auto decoder = open(tune(), std::make_shared<SynthPool>(1));
        ASSERT_TRUE(decoder);
        fresh = renderAll(*decoder);
    }
    ASSERT_GT(peak(fresh, 0), 0.05);

    struct Case {
        const char* name;
        // Uses the pool's one synthesizer, then hands the tune's decoder over.
        std::function<std::unique_ptr<MidiDecoder>(const std::shared_ptr<SynthPool>&)> before;
    };
    const std::vector<Case> cases{
        {"after another file left mid-block",
         [](const std::shared_ptr<SynthPool>& pool) {
             readFrames(*open(otherTune(), pool), 1000);  // not a whole number of its blocks
             return open(tune(), pool);
         }},
        {"after another file played to its end",
         [](const std::shared_ptr<SynthPool>& pool) {
             renderAll(*open(otherTune(), pool));
             return open(tune(), pool);
         }},
        {"after a jump back to the start",
         [](const std::shared_ptr<SynthPool>& pool) {
             auto decoder = open(tune(), pool);
             readFrames(*decoder, 30000);
             EXPECT_TRUE(decoder->seek(0));
             return decoder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pool = std::make_shared<SynthPool>(1);
        auto decoder = c.before(pool);
        ASSERT_TRUE(decoder);
        EXPECT_EQ(pool->loads(), 1);  // the same synthesizer all along
        const std::vector<float> reused = renderAll(*decoder);
        ASSERT_EQ(reused.size(), fresh.size());
        // Equal up to the order the synthesizer sums its voices in (measured: 1e-4). What
        // is left of the other sound, or the effects' modulation out of step, is more.
        double worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < fresh.size(); ++i) {
            const double difference = std::fabs(double(reused[i]) - fresh[i]);
            if (difference > worst) {
                worst = difference;
                worstAt = i;
            }
        }
        EXPECT_LT(worst, 1e-3) << "at frame " << worstAt / 2;
    }
}

}  // namespace

namespace {

TEST(SynthPool, KeepsTwoAndLoadsNothingMoreWhileTheyLast)
{
    ASSERT_TRUE(soundFontInstalled());
    SynthPool pool;
    pool.prepare(kFont);
    WarmSynth playing = pool.take(kFont);
    WarmSynth next = pool.take(kFont);
    ASSERT_TRUE(playing && next);
    EXPECT_EQ(pool.loads(), 2);
    for (int change = 0; change < 3; ++change) {  // the music changes: the old one comes back
        pool.giveBack(playing);
        playing = next;
        next = pool.take(kFont);
        ASSERT_TRUE(next);
    }
    EXPECT_EQ(pool.loads(), 2);

    WarmSynth third = pool.take(kFont);  // none idle: loaded here
    ASSERT_TRUE(third);
    EXPECT_EQ(pool.loads(), 3);
    pool.giveBack(playing);
    pool.giveBack(next);
    pool.giveBack(third);  // one more than is kept: freed
    EXPECT_EQ(pool.idle(), 2);
}

TEST(SynthPool, AnotherSoundFontReplacesTheKeptOnes)
{
    ASSERT_TRUE(soundFontInstalled());
    QTemporaryDir dir;
    const QString otherFont = dir.filePath(QStringLiteral("other.sf2"));
    ASSERT_TRUE(QFile::copy(kFont, otherFont));
    const QString broken = dir.filePath(QStringLiteral("broken.sf2"));
    writeBytes(broken, "RIFF not a sound font");

    SynthPool pool(1);
    WarmSynth old = pool.take(kFont);
    WarmSynth current = pool.take(otherFont);
    ASSERT_TRUE(old && current);
    pool.giveBack(old);  // of a sound font no longer used: freed
    EXPECT_EQ(pool.idle(), 0);
    pool.giveBack(current);
    EXPECT_EQ(pool.idle(), 1);
    pool.giveBack(pool.take(otherFont));
    EXPECT_EQ(pool.loads(), 2);

    EXPECT_FALSE(pool.take(broken));
    EXPECT_EQ(pool.idle(), 0);  // the other font's synthesizer went with the change
}

}  // namespace
