/*
 * Drives TBassPlay through an OfflinePlayer rig whose output is pulled by hand, so each test can
 * write tone files, play them, pull a set number of seconds and then check the samples, spectrum
 * peak, levels, status and events. EventLog hooks the player's three signals only while it lives,
 * so a test attaches it just before the call it means to count. Refusal tests check that a bad
 * file leaves the current music playing and the state unchanged. The threaded test pulls audio on
 * a second thread while the main thread keeps changing the player.
 */
#include "TestAudio.h"

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>
#include <sndfile.h>
#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace testaudio;

namespace {

// Each test gets its own temporary directory and rig. player is declared after rig, so the
// reference is bound only once rig has been constructed.
class PlayerTest : public ::testing::Test {
protected:
    // Passes format straight to writeWav, so a libsndfile format code turns the same tone into ogg
    // or flac. Tone reads as {frequency, amplitude, seconds, ...} in the calls below.
    QString tone(const QString& name, const Tone& t = {}, int format = 0)
    {
        const QString path = dir.filePath(name);
        writeWav(path, t, format);
        return path;
    }

    QTemporaryDir dir;
    OfflinePlayer rig;
    TBassPlay& player = rig.player;
};

// Counts the player's events and keeps its messages, while it lives.
struct EventLog {
    // The context object is the receiver of all three connections, so they are cut when this log
    // is destroyed. A log created midway counts nothing from earlier calls.
    explicit EventLog(TBassPlay& player)
    {
        QObject::connect(&player, &TBassPlay::OnStateChange, &context, [this] { ++stateChanges; });
        QObject::connect(&player, &TBassPlay::OnVolumeChange, &context, [this] { ++volumeChanges; });
        QObject::connect(&player, &TBassPlay::OnMessage, &context, [this](const QString& m) { messages << m; });
    }
    QObject context;
    int stateChanges = 0;
    int volumeChanges = 0;
    QStringList messages;
};

// Each frequency must peak at binOf(hz) with about the tone's 0.5 amplitude. Ten bins above the
// peak must be under 0.01, so the peak has to be narrow rather than smeared.
TEST_F(PlayerTest, ToneShowsInItsSpectrumBinAtItsAmplitude)
{
    for (double hz : {440.0, 1000.0, 5000.0}) {
        SCOPED_TRACE(hz);
        ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("t%1.wav").arg(hz), {hz, 0.5, 1.0}), false));
        rig.pullSeconds(0.2);
        std::array<float, SpectrumSource::kBins> spectrum{};
        ASSERT_TRUE(player.GetSpectrum(spectrum));
        const int bin = binOf(hz);
        EXPECT_EQ(peakBin(player), bin);
        EXPECT_NEAR(spectrum[size_t(bin)], 0.5, 0.08);
        EXPECT_LT(spectrum[size_t(bin + 10)], 0.01);
    }
}

// The same one-second 1 kHz tone goes through four containers, with lame making the mp3. Length
// may be off by 60 ms. Only the start and end of the info text are checked, because the bit rate
// between them differs by format.
TEST_F(PlayerTest, EveryOfferedFormatPlays)
{
    ASSERT_TRUE(lameInstalled());
    Tone t{1000, 0.5, 1.0};
    const QString wav = tone(QStringLiteral("a.wav"), t);
    const QString mp3 = dir.filePath(QStringLiteral("a.mp3"));
    ASSERT_TRUE(encodeMp3(wav, mp3)) << "lame did not encode the mp3";
    const QStringList files{wav, mp3, tone(QStringLiteral("a.ogg"), t, SF_FORMAT_OGG | SF_FORMAT_VORBIS),
                            tone(QStringLiteral("a.flac"), t, SF_FORMAT_FLAC | SF_FORMAT_PCM_16)};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(player.PlayFile(file, false)) << player.LastError().toStdString();
        EXPECT_NEAR(player.LengthMs(), 1000, 60);
        rig.pullSeconds(0.3);
        EXPECT_EQ(peakBin(player), binOf(1000));
        EXPECT_TRUE(player.InfoText().startsWith(QStringLiteral("频率:44khz 码率:")));
        EXPECT_TRUE(player.InfoText().endsWith(QStringLiteral("长度:1秒")));
    }
}

// A 0.5-amplitude tone gives a level near 16384, half of 32768. Halving the volume must halve both
// channels' RMS and both levels.
TEST_F(PlayerTest, VolumeScalesWhatIsPlayedAndItsLevel)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("t.wav"), {1000, 0.5, 2.0}), false));
    const auto full = rig.pullSeconds(0.2);
    const int fullLevel = player.LeftLevel();
    EXPECT_NEAR(fullLevel, 16384, 200);

    player.SetVolume(0.5f);
    rig.pullSeconds(0.05);  // past the glide
    const auto half = rig.pullSeconds(0.2);
    EXPECT_NEAR(rms(half, 0) / rms(full, 0), 0.5, 0.005);
    EXPECT_NEAR(rms(half, 1) / rms(full, 1), 0.5, 0.005);
    EXPECT_NEAR(player.LeftLevel(), fullLevel / 2, 200);
    EXPECT_NEAR(player.RightLevel(), fullLevel / 2, 200);
}

// A fresh rig for each case keeps one pan from carrying into the next. Centred, a 0.5 sine has RMS
// 0.5/√2 ≈ 0.354. The pan only lowers the far side: at −0.5 the left stays full and the right
// drops to half, and at 0 neither side is reduced.
TEST_F(PlayerTest, BalanceToOneSideSilencesTheOther)
{
    struct Case {
        float pan;
        double leftRatio, rightRatio;
    };
    for (const Case& c : {Case{-1, 1, 0}, Case{1, 0, 1}, Case{-0.5f, 1, 0.5}, Case{0, 1, 1}}) {
        SCOPED_TRACE(c.pan);
        OfflinePlayer fresh;
        ASSERT_TRUE(fresh.player.PlayFile(tone(QStringLiteral("t.wav"), {1000, 0.5, 1.0}), false));
        fresh.player.SetPan(c.pan);
        const auto out = fresh.pullSeconds(0.3);
        const double centred = 0.5 / std::sqrt(2.0);
        EXPECT_NEAR(rms(out, 0), c.leftRatio * centred, 0.003);
        EXPECT_NEAR(rms(out, 1), c.rightRatio * centred, 0.003);
        if (c.rightRatio == 0) {
            EXPECT_EQ(peak(out, 1), 0.0);
            EXPECT_EQ(fresh.player.RightLevel(), 0);
        }
    }
}

// A 0.25 s tone looped over ten 0.1 s blocks wraps four times. Every block must keep sound and
// every position must stay under 250 ms. Once looping is switched off, 0.5 s is enough to reach
// the end. After that, the position is back to 0 and both the output and the level are silent.
TEST_F(PlayerTest, LoopingWrapsAndPlainPlayStopsAtTheEnd)
{
    const QString shortTone = tone(QStringLiteral("short.wav"), {1000, 0.5, 0.25});

    ASSERT_TRUE(player.PlayFile(shortTone, true));
    EXPECT_TRUE(player.IsLooping());
    for (int block = 0; block < 10; ++block) {  // a second: four times round
        const auto out = rig.pullSeconds(0.1);
        EXPECT_GT(rms(out, 0), 0.3) << "block " << block;
        EXPECT_LT(player.PositionMs(), 250);
    }
    EXPECT_EQ(player.Status(), PlayStatus::Playing);

    player.SetLooping(false);
    const auto tail = rig.pullSeconds(0.5);
    EXPECT_EQ(player.Status(), PlayStatus::Stopped);
    EXPECT_EQ(player.PositionMs(), 0);
    EXPECT_EQ(peak(rig.pullSeconds(0.1), 0), 0.0);
    EXPECT_EQ(player.Level(), 0u);
}

// A zero-second file stops at once instead of looping on nothing. Its info text keeps the 44 kHz
// rate but has an empty length field.
TEST_F(PlayerTest, EmptyFileEndsAtOnceEvenWhenLooping)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("empty.wav"), {1000, 0.5, 0.0}), true));
    EXPECT_EQ(peak(rig.pullSeconds(0.1), 0), 0.0);
    EXPECT_EQ(player.Status(), PlayStatus::Stopped);
    EXPECT_EQ(player.LengthMs(), 0);
    EXPECT_EQ(player.InfoText(), QStringLiteral("频率:44khz 码率:0kbps 长度:"));
}

TEST_F(PlayerTest, NewFileReplacesTheCurrentOne)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("low.wav"), {1000, 0.5, 2.0}), true));
    rig.pullSeconds(0.2);
    ASSERT_EQ(peakBin(player), binOf(1000));

    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("high.wav"), {3000, 0.5, 1.5}), false));
    EXPECT_EQ(player.FileName(), QStringLiteral("high.wav"));
    EXPECT_EQ(player.LengthMs(), 1500);
    EXPECT_FALSE(player.IsLooping());
    rig.pullSeconds(0.2);
    EXPECT_EQ(peakBin(player), binOf(3000));
    std::array<float, SpectrumSource::kBins> spectrum{};
    player.GetSpectrum(spectrum);
    EXPECT_LT(spectrum[size_t(binOf(1000))], 0.01) << "the old sound still plays";
}

// Each bad file is tried through both PlayFile and ChangeMusic, each time after restarting
// music.wav. The log is attached after that restart, so it must hold exactly one message naming
// the file and its reason, equal to LastError, with no state change. The music must still sound at
// 1 kHz. The tracker file gets its own refusal text.
TEST_F(PlayerTest, UnplayableFileIsRefusedAndTheMusicPlaysOn)
{
    const QString music = tone(QStringLiteral("music.wav"), {1000, 0.5, 3.0});
    struct Case {
        QString name;
        QByteArray bytes;
        QString says;
    };
    const QList<Case> cases{
        {QStringLiteral("noise.mp3"), QByteArray(4000, '\x5A'), QStringLiteral("文件格式不支持或文件已损坏")},
        {QStringLiteral("empty.wav"), QByteArray(), QStringLiteral("文件格式不支持或文件已损坏")},
        // a track claiming 4096 bytes with none there
        {QStringLiteral("broken.mid"), QByteArray::fromHex("4D546864000000060000000101E04D54726B00001000"),
         QStringLiteral("文件格式不支持或文件已损坏")},
        {QStringLiteral("tracker.mod"), QByteArray(2000, '\0'), QStringLiteral("不支持MOD格式")},
    };
    for (bool change : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString() + (change ? " ChangeMusic" : " PlayFile"));
            ASSERT_TRUE(player.PlayFile(music, false));
            rig.pullSeconds(0.1);
            const QString bad = dir.filePath(c.name);
            writeBytes(bad, c.bytes);

            EventLog log(player);
            EXPECT_FALSE(change ? player.ChangeMusic(bad, false) : player.PlayFile(bad, false));
            ASSERT_EQ(log.messages.size(), 1);
            EXPECT_TRUE(log.messages[0].contains(c.name)) << log.messages[0].toStdString();
            EXPECT_TRUE(log.messages[0].contains(c.says)) << log.messages[0].toStdString();
            EXPECT_EQ(player.LastError(), log.messages[0]);
            EXPECT_EQ(log.stateChanges, 0);

            EXPECT_EQ(player.Status(), PlayStatus::Playing);
            EXPECT_EQ(player.FileName(), QStringLiteral("music.wav"));
            EXPECT_GT(rms(rig.pullSeconds(0.1), 0), 0.3);
            EXPECT_EQ(peakBin(player), binOf(1000));
        }
    }
}

#ifdef __linux__
// A play call runs ahead of other programs' work until the new sound is handed over; the
// caller's thread is its ordinary self again after it, and so is whatever a refusal's
// message starts (a message box, say).
TEST_F(PlayerTest, PlayCallLeavesTheCallersPriorityAsItWas)
{
    // gettid gives this thread's own id, so getpriority reads the calling thread rather than the
    // whole process. errno is cleared first because −1 is also a valid priority.
    const id_t self = id_t(syscall(SYS_gettid));
    errno = 0;
    const int before = getpriority(PRIO_PROCESS, self);
    ASSERT_EQ(errno, 0);
    // Starts different from before, so the check at the end fails if the message handler never
    // ran.
    int atMessage = before - 1;
    QObject context;
    QObject::connect(&player, &TBassPlay::OnMessage, &context,
                     [&] { atMessage = getpriority(PRIO_PROCESS, self); });

    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("a.wav")), false));
    EXPECT_EQ(getpriority(PRIO_PROCESS, self), before);
    const QString bad = dir.filePath(QStringLiteral("noise.mp3"));
    writeBytes(bad, QByteArray(4000, '\x5A'));
    EXPECT_FALSE(player.ChangeMusic(bad, false));
    EXPECT_EQ(atMessage, before);
    EXPECT_EQ(getpriority(PRIO_PROCESS, self), before);
}
#endif

// A file that does not exist is refused quietly, through both calls: no message, no state change,
// and the current music plays on.
TEST_F(PlayerTest, MissingFileChangesNothingAndSaysNothing)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("music.wav"), {1000, 0.5, 2.0}), false));
    EventLog log(player);
    EXPECT_FALSE(player.PlayFile(dir.filePath(QStringLiteral("nowhere.mp3")), false));
    EXPECT_FALSE(player.ChangeMusic(dir.filePath(QStringLiteral("[禁用]")), true));
    EXPECT_TRUE(log.messages.isEmpty());
    EXPECT_EQ(log.stateChanges, 0);
    EXPECT_EQ(player.FileName(), QStringLiteral("music.wav"));
    EXPECT_GT(rms(rig.pullSeconds(0.1), 0), 0.3);
}

// The steps share one player and run in order. For example, "pause again" relies on the pause
// before it, and "change music" needs the play before it. Counters are reset before each step.
// Calls made with no stream still emit one state change while returning false. ChangeMusic while
// playing emits two. Pan and a missing file emit nothing.
TEST_F(PlayerTest, EventsFollowTheOperations)
{
    EventLog log(player);
    struct Step {
        const char* what;
        std::function<void()> run;
        int stateChanges, volumeChanges;
    };
    const QString file = tone(QStringLiteral("t.wav"));
    const std::vector<Step> steps{
        {"stop without stream", [&] { EXPECT_FALSE(player.Stop()); }, 1, 0},
        {"pause without stream", [&] { EXPECT_FALSE(player.Pause()); }, 1, 0},
        {"resume without stream", [&] { EXPECT_FALSE(player.Resume()); }, 1, 0},
        {"play", [&] { EXPECT_TRUE(player.PlayFile(file, false)); }, 1, 1},
        {"change music while playing", [&] { EXPECT_TRUE(player.ChangeMusic(file, false)); }, 2, 1},
        {"pause", [&] { EXPECT_TRUE(player.Pause()); }, 1, 0},
        {"pause again", [&] { EXPECT_FALSE(player.Pause()); }, 1, 0},
        {"resume", [&] { EXPECT_TRUE(player.Resume()); }, 1, 0},
        {"loop", [&] { player.SetLooping(true); }, 1, 0},
        {"stop", [&] { EXPECT_TRUE(player.Stop()); }, 1, 0},
        {"volume", [&] { player.SetVolume(0.3f); }, 0, 1},
        {"mute", [&] { player.SetMuted(true); }, 0, 1},
        {"pan", [&] { player.SetPan(0.2f); }, 0, 0},
        {"missing file", [&] { EXPECT_FALSE(player.PlayFile(QStringLiteral("/nonexistent.wav"), false)); }, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.stateChanges = log.volumeChanges = 0;
        step.run();
        EXPECT_EQ(log.stateChanges, step.stateChanges);
        EXPECT_EQ(log.volumeChanges, step.volumeChanges);
    }
}

// Pause freezes the position and silences the output and level, but the spectrum keeps its last
// frame. A seek past the end stops playback, and Resume from stopped starts at 0, so 0.1 s later
// reads about 100 ms. After Stop, GetSpectrum returns false and the zeroed array stays zero.
TEST_F(PlayerTest, PauseResumeStopAndSeek)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("t.wav"), {1000, 0.5, 3.0}), false));
    rig.pullSeconds(0.5);
    const qint64 at = player.PositionMs();
    EXPECT_NEAR(at, 500, 30);

    EXPECT_TRUE(player.Pause());
    EXPECT_EQ(player.Status(), PlayStatus::Paused);
    EXPECT_EQ(peak(rig.pullSeconds(0.2), 0), 0.0);
    EXPECT_EQ(player.PositionMs(), at);
    EXPECT_EQ(player.Level(), 0u);
    EXPECT_EQ(peakBin(player), binOf(1000)) << "a paused player shows its last sound";

    EXPECT_TRUE(player.Resume());
    EXPECT_GT(rms(rig.pullSeconds(0.2), 0), 0.3);
    EXPECT_NEAR(player.PositionMs(), at + 200, 30);

    player.SeekMs(2500);
    EXPECT_EQ(player.PositionMs(), 2500);
    rig.pullSeconds(0.1);
    EXPECT_NEAR(player.PositionMs(), 2600, 30);
    player.SeekMs(60000);  // beyond the end: to the end
    rig.pullSeconds(0.1);
    EXPECT_EQ(player.Status(), PlayStatus::Stopped);

    EXPECT_TRUE(player.Resume());  // from stopped: from the start
    EXPECT_GT(rms(rig.pullSeconds(0.1), 0), 0.3);
    EXPECT_NEAR(player.PositionMs(), 100, 30);

    EXPECT_TRUE(player.Stop());
    EXPECT_EQ(player.PositionMs(), 0);
    EXPECT_EQ(player.Level(), 0u);
    std::array<float, SpectrumSource::kBins> spectrum{};
    EXPECT_FALSE(player.GetSpectrum(spectrum));
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.f);
}

// A player that has never opened a file reads as stopped, empty and silent. Its info text shows a
// 0 kHz rate.
TEST_F(PlayerTest, NothingPlayingReadsAsStoppedAndSilent)
{
    EXPECT_FALSE(player.HasStream());
    EXPECT_EQ(player.Status(), PlayStatus::Stopped);
    EXPECT_EQ(player.Level(), 0u);
    EXPECT_EQ(player.LengthMs(), 0);
    EXPECT_EQ(player.PositionMs(), 0);
    EXPECT_FALSE(player.IsLooping());
    EXPECT_EQ(player.FileName(), QString());
    EXPECT_EQ(player.InfoText(), QStringLiteral("频率:0khz 码率:0kbps 长度:"));
    EXPECT_EQ(peak(rig.pullSeconds(0.1), 0), 0.0);
}

// Volume is clamped to [0, 1], and NaN is stored as 0. Unmuting restores the volume held before
// muting. A volume of 0.05 comes back as 0.5 instead.
TEST_F(PlayerTest, VolumeIsClampedAndMuteRestoresIt)
{
    struct Case {
        float set, stored;
    };
    for (const Case& c : {Case{1.5f, 1.f}, Case{-0.2f, 0.f}, Case{0.7f, 0.7f}, Case{NAN, 0.f}}) {
        player.SetVolume(c.set);
        EXPECT_EQ(player.Volume(), c.stored) << c.set;
    }

    player.SetVolume(0.8f);
    player.SetMuted(true);
    EXPECT_TRUE(player.IsMuted());
    EXPECT_EQ(player.Volume(), 0.f);
    player.SetMuted(false);
    EXPECT_EQ(player.Volume(), 0.8f);

    player.SetVolume(0.05f);  // too quiet to come back to
    player.SetMuted(true);
    player.SetMuted(false);
    EXPECT_EQ(player.Volume(), 0.5f);
}

// Muting silences the output and the level while the spectrum still shows 1 kHz. So the spectrum
// does not follow the volume.
TEST_F(PlayerTest, MutedPlayerStillShowsItsSpectrum)
{
    ASSERT_TRUE(player.PlayFile(tone(QStringLiteral("t.wav"), {1000, 0.5, 1.0}), false));
    player.SetMuted(true);
    const auto out = rig.pullSeconds(0.2);
    EXPECT_EQ(peak(out, 0), 0.0);
    EXPECT_EQ(player.Level(), 0u);
    EXPECT_EQ(peakBin(player), binOf(1000));
}

// The rig's player already holds the device, so a second InitDevice fails with one message. After
// FreeDevice it succeeds again.
TEST_F(PlayerTest, SecondDeviceOpeningIsRefusedWithItsMessage)
{
    EventLog log(player);
    EXPECT_FALSE(player.InitDevice());
    EXPECT_EQ(log.messages, QStringList{
        QStringLiteral("音频驱动初始化错误：音频设备已经被初始化。BASS_Free必须调用之前就被初始化！")});
    player.FreeDevice();
    EXPECT_TRUE(player.InitDevice());
}

// Needs an installed sound font. The seek puts 1.5 s in, and 0.3 s plus a further 2 s takes
// playback to 3.8 s, past the 3000 ms length, so it must end Stopped.
TEST_F(PlayerTest, MidiFileRendersThroughTheSynthesizer)
{
    ASSERT_TRUE(soundFontInstalled());
    const QString midi = dir.filePath(QStringLiteral("tune.mid"));
    writeMidi(midi, 4);
    ASSERT_TRUE(player.PlayFile(midi, false)) << player.LastError().toStdString();
    EXPECT_EQ(player.LengthMs(), 3000);  // four half-second notes and a second of release
    const auto out = rig.pullSeconds(1.0);
    EXPECT_TRUE(allFinite(out));
    EXPECT_GT(peak(out, 0), 0.02);
    EXPECT_GT(rms(out, 1), 0.002);

    player.SeekMs(1500);  // into the fourth note
    EXPECT_GT(peak(rig.pullSeconds(0.3), 0), 0.02);
    rig.pullSeconds(2.0);
    EXPECT_EQ(player.Status(), PlayStatus::Stopped);
}

// Pointing the player at a sound font that does not exist makes MIDI playback fail with exactly
// one message.
TEST_F(PlayerTest, MidiWithoutSoundFontIsRefused)
{
    const QString midi = dir.filePath(QStringLiteral("tune.mid"));
    writeMidi(midi, 2);
    player.SetSoundFont(dir.filePath(QStringLiteral("none.sf2")));
    EventLog log(player);
    EXPECT_FALSE(player.PlayFile(midi, false));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages[0].contains(QStringLiteral("找不到MIDI音色库"))) << log.messages[0].toStdString();
}

// The output pulls on its own thread while the operator works the player: streams are
// swapped and freed, effects change, spectrum and levels are read. Run under a thread
// or address sanitizer, this is where a lost handover or an early free shows.
TEST_F(PlayerTest, OperatorAndAudioThreadNeverTripEachOther)
{
    // The three files differ in sample rate, and the last is mono, so the swaps cross resampling
    // and channel-count changes.
    const QStringList files{tone(QStringLiteral("a.wav"), {500, 0.5, 0.3}),
                            tone(QStringLiteral("b.wav"), {2000, 0.5, 0.2, 22050}),
                            tone(QStringLiteral("c.wav"), {1000, 0.5, 0.1, 48000, 1})};
    std::atomic<bool> done{false};
    std::atomic<bool> finite{true};
    // Pulls interleaved stereo blocks of 256 frames (512 floats) until done is set, and records
    // any non-finite sample.
    std::thread audio([&] {
        std::vector<float> block(2 * 256);
        while (!done.load()) {
            rig.output->pull(block.data(), 256);
            for (float v : block)
                if (!std::isfinite(v))
                    finite = false;
        }
    });
    std::array<float, SpectrumSource::kBins> spectrum{};
    // The modulo patterns sweep each setting over its range: band 0–9, gain −15 to 15, reverb off
    // every fourth pass, level 0–32, pan −1 to 1. Return values are ignored, since a refusal is as
    // fine as a success here.
    for (int i = 0; i < 300; ++i) {
        player.PlayFile(files[i % files.size()], i % 3 == 0);
        player.SetBandGain(i % 10, i % 31 - 15);
        player.SetReverbEnabled(i % 4 != 0);
        player.SetReverbLevel(i % 33);
        player.SetPan(float(i % 21 - 10) / 10);
        if (i % 5 == 0)
            player.SeekMs(i % 300);
        if (i % 7 == 0)
            player.Pause();
        if (i % 11 == 0)
            player.Resume();
        player.GetSpectrum(spectrum);
        player.Level();
        player.PositionMs();
        std::this_thread::yield();
    }
    done = true;
    audio.join();
    EXPECT_TRUE(finite.load());
    // The last pass has i = 299, and 299 % 3 = 2, so c.wav is the file left loaded.
    EXPECT_EQ(player.FileName(), QStringLiteral("c.wav"));
}

}  // namespace
