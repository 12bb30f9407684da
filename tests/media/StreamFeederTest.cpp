// Decoding ahead: the audio side takes sound the feeder's thread decoded, never waits
// for a decoder, and loses or repeats no frame across shortages, seeks and loops.

#include "media/OfflineAudioOutput.h"
#include "media/PlaybackEngine.h"
#include "media/PlaybackStream.h"
#include "media/StreamFeeder.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

// A mono "file" whose frame i holds the value i, which can be told to hold back every
// frame from a given one on until released: a decoder stuck on a slow disk.
class GatedDecoder final : public AudioDecoder {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        qint64 limit = INT64_MAX;  // frames before this one are readable
        void hold(qint64 frame)
        {
            std::lock_guard lock(mutex);
            limit = frame;
        }
        void release()
        {
            {
                std::lock_guard lock(mutex);
                limit = INT64_MAX;
            }
            opened.notify_all();
        }
    };

    GatedDecoder(qint64 frames, Gate& gate) : frames_(frames), gate_(gate) {}
    int sampleRate() const override { return 44100; }
    int channels() const override { return 1; }
    qint64 frameCount() const override { return frames_; }
    qint64 read(float* out, qint64 frames) override
    {
        std::unique_lock lock(gate_.mutex);
        gate_.opened.wait(lock, [&] { return position_ < gate_.limit; });
        const qint64 n = std::min({frames, frames_ - position_, gate_.limit - position_});
        for (qint64 i = 0; i < n; ++i)
            out[i] = float(position_ + i);
        position_ += n;
        return n;
    }
    bool seek(qint64 frame) override
    {
        position_ = frame;
        return true;
    }

private:
    const qint64 frames_;
    qint64 position_ = 0;
    Gate& gate_;
};

// Takes `count` frames, waiting for the feeder as an offline pull does; the left values.
std::vector<float> takeLeft(StreamFeeder& feeder, int count, StreamFeeder::Take* last = nullptr,
                            qint64* position = nullptr)
{
    std::vector<float> stereo(size_t(2 * count));
    int taken = 0;
    qint64 pos = -1;
    const StreamFeeder::Take result = feeder.take(stereo.data(), count, taken, pos, true);
    if (last)
        *last = result;
    if (position)
        *position = pos;
    std::vector<float> left;
    for (int i = 0; i < taken; ++i) {
        EXPECT_EQ(stereo[size_t(2 * i)], stereo[size_t(2 * i + 1)]) << "mono goes to both sides";
        left.push_back(stereo[size_t(2 * i)]);
    }
    return left;
}

std::vector<float> ramp(int from, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(float(from + i));
    return values;
}

TEST(StreamFeeder, ShortageLeavesAGapWithoutWaitingAndLosesNoFrame)
{
    GatedDecoder::Gate gate;
    gate.hold(StreamFeeder::kPrimeFrames);  // only what the constructor decodes
    std::atomic<bool> loop{false};
    StreamFeeder feeder(std::make_unique<GatedDecoder>(100000, gate), loop);

    // Decoded before the first callback: sound is there at once.
    constexpr int asked = StreamFeeder::kPrimeFrames + 1000;
    std::vector<float> stereo(2 * asked);
    int taken = 0;
    qint64 position = 0;
    EXPECT_EQ(feeder.take(stereo.data(), asked, taken, position, false), StreamFeeder::Take::Starved);
    EXPECT_EQ(taken, StreamFeeder::kPrimeFrames);
    EXPECT_EQ(position, StreamFeeder::kPrimeFrames);
    EXPECT_EQ(stereo[2 * (taken - 1)], float(taken - 1));

    // The decoder is stuck: the audio side comes back at once, empty-handed.
    EXPECT_EQ(feeder.take(stereo.data(), 100, taken, position, false), StreamFeeder::Take::Starved);
    EXPECT_EQ(taken, 0);

    // Unstuck: it goes on with the very next frame.
    gate.release();
    EXPECT_EQ(takeLeft(feeder, 5000), ramp(StreamFeeder::kPrimeFrames, 5000));
}

TEST(StreamFeeder, SeekDropsWhatWasDecodedBeforeIt)
{
    GatedDecoder::Gate gate;
    std::atomic<bool> loop{false};
    StreamFeeder feeder(std::make_unique<GatedDecoder>(100000, gate), loop);
    EXPECT_EQ(takeLeft(feeder, 1000), ramp(0, 1000));
    EXPECT_EQ(feeder.pendingSeek(), -1);

    feeder.requestSeek(50000);
    EXPECT_EQ(feeder.pendingSeek(), 50000);  // until the audio side plays from there
    qint64 position = 0;
    EXPECT_EQ(takeLeft(feeder, 700, nullptr, &position), ramp(50000, 700));
    EXPECT_EQ(position, 50700);
    EXPECT_EQ(feeder.pendingSeek(), -1);

    // Two seeks before the audio side looks: the last one counts.
    feeder.requestSeek(10);
    feeder.requestSeek(20000);
    EXPECT_EQ(takeLeft(feeder, 300), ramp(20000, 300));
}

TEST(StreamFeeder, EndStopsOrLoopsAsTheFlagSaysAtTheEnd)
{
    struct Case {
        bool loopAtStart;
        bool loopAtEnd;
        int frames;  // of the file
    };
    const Case cases[] = {
        {false, false, 1000},
        {true, true, 1000},
        {true, false, 1000},   // switched off while the next pass was decoded ahead
        {false, true, 1000},   // switched on after the end was decoded
        {false, false, 256},   // exactly one block
        {true, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loopAtStart << c.loopAtEnd << " " << c.frames);
        GatedDecoder::Gate gate;
        std::atomic<bool> loop{c.loopAtStart};
        StreamFeeder feeder(std::make_unique<GatedDecoder>(c.frames, gate), loop);
        StreamFeeder::Take result{};
        EXPECT_EQ(takeLeft(feeder, c.frames - 10, &result), ramp(0, c.frames - 10));
        EXPECT_EQ(result, StreamFeeder::Take::Sound);
        loop = c.loopAtEnd;

        std::vector<float> expected = ramp(c.frames - 10, 10);
        if (c.loopAtEnd) {
            const std::vector<float> next = ramp(0, 50);
            expected.insert(expected.end(), next.begin(), next.end());
        }
        EXPECT_EQ(takeLeft(feeder, 60, &result), expected);
        EXPECT_EQ(result, c.loopAtEnd ? StreamFeeder::Take::Sound : StreamFeeder::Take::Ended);
    }
}

TEST(StreamFeeder, EmptyFileEndsAtOnceEvenWhenLooping)
{
    GatedDecoder::Gate gate;
    std::atomic<bool> loop{true};
    StreamFeeder feeder(std::make_unique<GatedDecoder>(0, gate), loop);
    StreamFeeder::Take result{};
    EXPECT_TRUE(takeLeft(feeder, 100, &result).empty());
    EXPECT_EQ(result, StreamFeeder::Take::Ended);
}

// The engine on an output that behaves as a sound device: a stuck decoder costs a gap
// and a counted underrun, never a wait, and the sound comes back where it stopped.
TEST(StreamFeeder, RealTimeOutputCountsUnderrunsAndNeverWaits)
{
    GatedDecoder::Gate gate;
    gate.hold(StreamFeeder::kPrimeFrames);
    PlaybackEngine engine(44100);
    OfflineAudioOutput output(/*realTime=*/true);
    output.open(44100, &engine);
    auto stream = std::make_unique<PlaybackStream>(std::make_unique<GatedDecoder>(441000, gate),
                                                   QStringLiteral("ramp"), 0, false, 44100);
    PlaybackStream* playing = stream.get();
    engine.submit(std::move(stream));

    constexpr int primed = StreamFeeder::kPrimeFrames;
    static_assert(primed > 1024 + 2, "a whole first block is decoded before the play call returns");
    std::vector<float> block = output.pull(1024);  // primed: sound at once
    EXPECT_EQ(engine.underruns(), 0u);
    EXPECT_EQ(block[2 * 1023], 1023.f);
    // The rest of the primed frames, then nothing. The rate converter keeps the last two
    // frames back for its interpolation, so frame primed - 3 is the last one heard.
    block = output.pull(2048);
    EXPECT_EQ(engine.underruns(), 1u);
    const int lastHeard = primed - 3;
    EXPECT_EQ(block[size_t(2 * (lastHeard - 1024))], float(lastHeard));
    EXPECT_EQ(block[size_t(2 * (lastHeard - 1024 + 1))], 0.f);
    EXPECT_EQ(block[2 * 2047], 0.f);
    EXPECT_EQ(playing->state(), StreamState::Playing);  // a gap, not an end

    gate.release();
    // Waits for the feeder's thread on the state itself, with a generous bound.
    for (int tries = 0; tries < 5000; ++tries) {
        block = output.pull(1);
        if (block[0] != 0.f)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The first frame after the gap is the one after the last frame heard.
    EXPECT_EQ(block[0], float(lastHeard + 1));
}

}  // namespace

namespace {

// The end of a file is heard: only the converter's two frames of look-ahead are left out.
TEST(StreamFeeder, PlaybackReachesTheLastFramesOfTheFile)
{
    for (int length : {3000, 1280, 513}) {
        SCOPED_TRACE(length);
        GatedDecoder::Gate gate;
        PlaybackEngine engine(44100);
        OfflineAudioOutput output;  // waits for the decoder: the outcome may not depend on timing
        output.open(44100, &engine);
        auto stream = std::make_unique<PlaybackStream>(std::make_unique<GatedDecoder>(length, gate),
                                                       QStringLiteral("ramp"), 0, false, 44100);
        PlaybackStream* playing = stream.get();
        engine.submit(std::move(stream));
        const std::vector<float> out = output.pull(length + 1000);
        EXPECT_EQ(playing->state(), StreamState::Stopped);
        float last = 0;
        for (size_t i = 0; i < out.size(); i += 2)
            last = std::max(last, out[i]);
        EXPECT_EQ(last, float(length - 3));
    }
}

}  // namespace

namespace {

// A stream the audio side has let go of stops decoding at once, so that freeing it
// later (on the next play call) does not wait for its thread.
TEST(StreamFeeder, ReplacedStreamEndsItsThreadBeforeItIsFreed)
{
    GatedDecoder::Gate gate;
    PlaybackEngine engine(44100);
    OfflineAudioOutput output(/*realTime=*/true);
    output.open(44100, &engine);
    auto ramp = [&] {
        return std::make_unique<PlaybackStream>(std::make_unique<GatedDecoder>(441000, gate),
                                                QStringLiteral("ramp"), 0, false, 44100);
    };
    auto first = ramp();
    PlaybackStream* replaced = first.get();
    engine.submit(std::move(first));
    output.pull(256);
    auto second = ramp();
    PlaybackStream* playing = second.get();
    engine.submit(std::move(second));
    EXPECT_FALSE(replaced->decodingEnded());  // still the one the audio side plays
    output.pull(256);  // takes the new stream; the old one waits to be freed

    for (int tries = 0; tries < 5000 && !replaced->decodingEnded(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(replaced->decodingEnded());
    EXPECT_FALSE(playing->decodingEnded());
}

}  // namespace
