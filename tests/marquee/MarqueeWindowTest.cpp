/*
 * Drives a real TfrmMarqueeWinner through showing, scrolling, list-end modes, pause, music,
 * resizing, keys, dragging and failures. Its player writes to an offline audio output, and its
 * prompts are scripted and recorded. Each test steps the scroll by hand with ScrollStep and reads
 * the position, content height and current frame. Errors are checked in two ways: through the
 * recorded InfoBox calls after posted events are delivered, and through the closed and
 * continueTaskRequested signals.
 */
#include "MarqueeTestSupport.h"

#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtEndian>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A short silent 16-bit mono WAV file.
void writeSilentWav(const QString& path)
{
    // 4410 samples at 44100 Hz make a tenth of a second.
    const quint32 samples = 4410;
    QByteArray data("RIFF");
    // The lambda stores the little-endian form in its own parameter and appends that variable's
    // bytes, so the header has the same byte order on any host.
    auto u32 = [&](quint32 v) { data.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    auto u16 = [&](quint16 v) { data.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    // The RIFF size is the 36 header bytes after this field plus 2 bytes per 16-bit sample.
    u32(36 + samples * 2);
    data.append("WAVEfmt ");
    // The fields after this one are: a 16-byte fmt chunk, format 1 (PCM), 1 channel, 44100 Hz,
    // 88200 bytes per second, 2 bytes per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    data.append("data");
    u32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class MarqueeWindowTest : public ::testing::Test {
protected:
    MarqueeWindowTest()
    {
        task.addPrize(QStringLiteral("一等奖"), QStringLiteral("电视机"));
        task.addWinners(0, 6);
        task.settings.WinnerBackColor = MakeTColor(0, 0, 128);
        // A background at 50% opacity becomes alpha 127 in the frames.
        task.settings.WinnerBackAlpha = 50;
        task.settings.WinnerMusic = QString();
        // The device is set up before the window is built from a context that holds the player.
        player.InitDevice();
        window = std::make_unique<TfrmMarqueeWinner>(task.context(&player, &prompts));
        window->resize(300, 200);
    }

    // Steps until the window closes or the limit is reached; returns the steps taken.
    int stepWhileVisible(int limit)
    {
        int steps = 0;
        while (window->isVisible() && steps < limit) {
            window->ScrollStep();
            ++steps;
        }
        return steps;
    }

    MarqueeTask task;
    ScriptedPrompts prompts;
    // output is declared before player, so it already exists when the player takes ownership of
    // it. The raw pointer stays only for reference.
    OfflineAudioOutput* output = new OfflineAudioOutput;
    TBassPlay player{std::unique_ptr<AudioOutput>(output)};
    std::unique_ptr<TfrmMarqueeWinner> window;
};

// Content height is the list plus one window height above and one below, so scrolling starts and
// ends with an empty window.
TEST_F(MarqueeWindowTest, ShowingStartsTheScrollingAndClosingFreesEverything)
{
    EXPECT_TRUE(window->windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    QSignalSpy closed(window.get(), &TfrmMarqueeWinner::closed);
    window->show();
    EXPECT_TRUE(window->IsScrolling());
    EXPECT_EQ(window->ScrollPos(), 0);
    const TMarqueeItem& group = window->Groups().at(0);
    EXPECT_EQ(group.names.size(), 6);
    EXPECT_EQ(window->ContentHeight(), group.titleHeight + group.rows * group.rowHeight + 2 * 200);
    task.settings.WinnerListRollStep = 150;
    window->ScrollStep();
    EXPECT_GT(window->ContentBytes(), 0);

    window->close();
    EXPECT_FALSE(window->IsScrolling());
    EXPECT_EQ(window->ContentHeight(), 0);
    EXPECT_EQ(window->ContentBytes(), 0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(prompts.calls.isEmpty());
}

// At position 100 the list has risen 100 pixels into a 200-high window, so the title band begins
// at row 100.
TEST_F(MarqueeWindowTest, TheFrameIsTheBackgroundUnderTheSlice)
{
    task.settings.WinnerTitleColor1 = MakeTColor(255, 0, 0);
    task.settings.WinnerTitleColor2 = MakeTColor(255, 0, 0);
    task.settings.WinnerTitleAlpha = 100;
    window->show();
    const QColor background(0, 0, 128, 127);
    // At 0 the list is still below the window: the background alone.
    EXPECT_TRUE(near(pixelAt(window->CurrentFrame(), 150, 100), background));
    EXPECT_TRUE(near(pixelAt(window->CurrentFrame(), 0, 199), background));

    task.settings.WinnerListRollStep = 100;
    window->ScrollStep();
    EXPECT_EQ(window->ScrollPos(), 100);
    // The title band now starts half way down, opaque over the background.
    EXPECT_TRUE(near(pixelAt(window->CurrentFrame(), 0, 99), background));
    EXPECT_TRUE(near(pixelAt(window->CurrentFrame(), 0, 101), QColor(255, 0, 0)));
    EXPECT_EQ(window->grab().size(), QSize(300, 200));
}

TEST_F(MarqueeWindowTest, ListModesAtTheEndOfTheList)
{
    task.settings.WinnerListRollStep = 7;
    struct Case {
        int mode;
        bool staysOpen;
        int continues;
    };
    for (const Case& c : QList<Case>{{0, true, 0}, {1, false, 0}, {2, false, 1}}) {
        task.settings.WinnerListMode = quint8(c.mode);
        QSignalSpy continueSpy(window.get(), &TfrmMarqueeWinner::continueTaskRequested);
        window->show();
        const int end = window->ContentHeight() - window->height();
        // (end + 6) / 7 rounds up: an end of 413 gives 59 steps of 7, which is exactly 413.
        const int stepsToEnd = (end + 6) / 7;
        // One step short of the end, the list is still partly in the window.
        for (int i = 0; i < stepsToEnd - 1; ++i)
            window->ScrollStep();
        EXPECT_TRUE(window->isVisible()) << "mode " << c.mode;
        EXPECT_LT(window->ScrollPos(), end);
        window->ScrollStep();
        // Mode 0 starts again from 0 and stays open, mode 1 closes, and mode 2 closes and also
        // asks for the task to continue.
        EXPECT_EQ(window->isVisible(), c.staysOpen) << "mode " << c.mode;
        EXPECT_EQ(continueSpy.count(), c.continues) << "mode " << c.mode;
        if (c.staysOpen) {
            EXPECT_EQ(window->ScrollPos(), 0);   // scrolls again from the start
            EXPECT_TRUE(window->IsScrolling());
        }
        // Hiding between cases lets the next show restart from position 0.
        window->hide();
    }
}

// The scroll must halt at exactly the window height even when the step does not divide it, as with
// 3 into 200. The limit of 1000 steps ends the loop if it never halts.
TEST_F(MarqueeWindowTest, TopStopHaltsWhenTheListReachesTheTop)
{
    task.settings.WinnerListTopSotp = true;
    for (int step : {1, 3, 200}) {
        task.settings.WinnerListRollStep = quint8(step);
        window->show();
        int steps = 0;
        while (window->IsScrolling() && steps < 1000) {
            window->ScrollStep();
            ++steps;
        }
        EXPECT_EQ(window->ScrollPos(), window->height()) << "step " << step;
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
}

// Pause toggles only once the position has passed 20: at 20 the toggle is ignored, and at 40 it
// takes effect.
TEST_F(MarqueeWindowTest, PauseTogglesOnlyAfterTwentyPixels)
{
    window->show();
    task.settings.WinnerListRollStep = 20;
    window->ScrollStep();
    window->TogglePause();
    EXPECT_TRUE(window->IsScrolling());   // at 20: not yet
    window->ScrollStep();
    window->TogglePause();
    EXPECT_FALSE(window->IsScrolling());
    window->TogglePause();
    EXPECT_TRUE(window->IsScrolling());
}

TEST_F(MarqueeWindowTest, WinnerMusicPlaysLoopingWhileShown)
{
    writeSilentWav(task.folders.musicFolder() + "win.wav");
    struct Case {
        QString music;
        bool plays;
    };
    // Only an existing file in the music folder plays. The bracketed text, a missing file and an
    // empty name all play nothing.
    const QList<Case> cases = {
        {"win.wav", true},
        {"[禁用]", false},
        {"missing.wav", false},
        {"", false},
    };
    for (const Case& c : cases) {
        task.settings.WinnerMusic = c.music;
        window->show();
        EXPECT_EQ(player.IsPlaying(), c.plays) << c.music.toStdString();
        if (c.plays) {
            EXPECT_EQ(player.FileName(), c.music);
            EXPECT_TRUE(player.IsLooping());
        }
        window->close();
        // Closing stops the winner music.
        EXPECT_FALSE(player.IsPlaying()) << c.music.toStdString();
    }
}

// A sound already playing is left running when the window's own music is the bracketed text and
// closing the window has nothing of its own to stop.
TEST_F(MarqueeWindowTest, ClosingLeavesOtherSoundsAlone)
{
    writeSilentWav(task.folders.musicFolder() + "other.wav");
    ASSERT_TRUE(player.PlayFile(task.folders.musicFolder() + "other.wav", true));
    task.settings.WinnerMusic = QStringLiteral("[禁用]");
    window->show();
    window->close();
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(MarqueeWindowTest, ResizingWhileShownRebuilds)
{
    window->show();
    window->resize(500, 250);
    const TMarqueeItem& group = window->Groups().at(0);
    // The new window height, 250, now sets the two empty screens in the content height.
    EXPECT_EQ(window->ContentHeight(), group.titleHeight + group.rows * group.rowHeight + 2 * 250);
    EXPECT_EQ(window->CurrentFrame().size(), QSize(500, 250));
}

TEST_F(MarqueeWindowTest, KeyReleasesGoToTheMainWindow)
{
    QSignalSpy keys(window.get(), &TfrmMarqueeWinner::keyReleased);
    window->show();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window.get(), &release);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
    EXPECT_EQ(keys.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);

    // A held key repeats its release: that is no second command.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
    // The final true marks the event as auto-repeat, which the window ignores.
    QCoreApplication::sendEvent(window.get(), &repeated);
    EXPECT_EQ(keys.count(), 1);
}

TEST_F(MarqueeWindowTest, TheWholeWindowDragsWithTheMouse)
{
    window->move(100, 100);
    window->show();
    const QPoint start = window->pos();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(150, 120));
    // The move carries the held left button, so the window follows it by the same offset: (200,
    // 150) − (150, 120) = (50, 30).
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), window->mapToGlobal(QPointF(200, 150)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(window->pos(), start + QPoint(50, 30));
}

TEST_F(MarqueeWindowTest, AFailureClosesWithAMessageAndTheTaskGoesOn)
{
    // Without the Winners table, building the groups fails when the window is shown.
    task.db.connection().exec(QStringLiteral("DROP TABLE Winners"));
    writeSilentWav(task.folders.musicFolder() + "win.wav");
    task.settings.WinnerMusic = QStringLiteral("win.wav");
    struct Case {
        int mode;
        int continues;
    };
    // The list never ran, so the task goes on as the end of the list would have it.
    for (const Case& c : QList<Case>{{0, 0}, {1, 0}, {2, 1}}) {
        task.settings.WinnerListMode = quint8(c.mode);
        prompts.calls.clear();
        QSignalSpy continueSpy(window.get(), &TfrmMarqueeWinner::continueTaskRequested);
        QSignalSpy closed(window.get(), &TfrmMarqueeWinner::closed);
        window->show();
        // After the failure, no scrolling, music or busy cursor is left behind.
        EXPECT_FALSE(window->IsScrolling());
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Reported from the event loop, not from inside the show.
        EXPECT_TRUE(prompts.calls.isEmpty());
        // The message is posted, so it appears only when posted events are delivered.
        QCoreApplication::sendPostedEvents();

        EXPECT_FALSE(window->isVisible()) << "mode " << c.mode;
        EXPECT_EQ(closed.count(), 1);
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls.at(0), QStringLiteral("InfoBox:无法显示中奖名单：") + window->LastError());
        EXPECT_TRUE(window->LastError().contains(QStringLiteral("Winners"))) << window->LastError().toStdString();
        EXPECT_EQ(continueSpy.count(), c.continues) << "mode " << c.mode;
    }
}

TEST_F(MarqueeWindowTest, AWindowTooLargeToPaintClosesWithAMessage)
{
    // No memory holds a frame of this size: the allocation fails for real.
    window->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(window->isVisible());
    // The frame allocation fails, and the window closes with the fixed out-of-memory text after
    // the prefix.
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:无法显示中奖名单：内存不足")});
}

} // namespace
