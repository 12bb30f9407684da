/*
 * Tests the player window TfrmBassPlayer against OfflinePlayer, whose playback position the tests
 * advance with pullSeconds. ScriptedFiles answers the open dialogs, and a lambda records the key
 * releases the window forwards. The fixture builds the window last, after the skin folder, player,
 * chooser and key list it is given. Tests drive the window through its own handlers (ButtonClick,
 * N1Click with a tag, PresetClick, Timer1Timer, PopupMenu2Popup) and check both the controls and
 * the player, so each control must push its value into the player. PlayerParts' time and angle
 * helpers are checked first as pure functions.
 */
#include "PlayerTestSupport.h"
#include "../media/TestAudio.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDICtrlsTrackBar.h"
#include "player/BassPlayerWindow.h"
#include "player/PlayerParts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testaudio;

namespace {

TEST(PlayerParts, TimeTextCountsWholeMinutesAndSeconds)
{
    // Seconds are truncated (999 ms is 00:00) and minutes are not wrapped into hours: 3725000 ms
    // is 3725 s, or 62:05, and 6000000 ms gives three minute digits. Negative times show 00:00.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"},       {999, "00:00"},     {61500, "01:01"},   {59999, "00:59"},
        {3725000, "62:05"}, {6000000, "100:00"}, {-5000, "00:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(PlayerParts::timeText(ms), QString::fromLatin1(text)) << ms;
}

TEST(PlayerParts, DiscTurnsADegreePerTenMillisecondsWithinATurn)
{
    // The angle is ms / 10 mod 360: 7230 gives 723 mod 360 = 3, and 3725000 gives 372500 -
    // 1034*360 = 260.
    const std::pair<qint64, int> cases[] = {{0, 0}, {9, 0}, {10, 1}, {3599, 359}, {3600, 0},
                                            {3610, 1}, {7230, 3}, {3725000, 260}};
    for (const auto& [ms, angle] : cases)
        EXPECT_EQ(PlayerParts::discAngle(ms), angle) << ms;
}

// A skin whose left 150 pixels are the player and the rest is fuchsia (outside).
QString writeSkin(const QTemporaryDir& dir)
{
    QImage skin(200, 100, QImage::Format_RGB32);
    skin.fill(QColor(255, 0, 255));
    QPainter p(&skin);
    // The fuchsia right part is what the window leaves out of its mask (checked by the points at x
    // 150 and 199).
    p.fillRect(0, 0, 150, 100, QColor(40, 60, 80));
    p.end();
    skin.save(dir.filePath(QStringLiteral("Player_Skin.png")));
    return dir.path() + QLatin1Char('/');
}

class PlayerWindowTest : public ::testing::Test {
protected:
    PlayerWindowTest()
        : window(PlayerWindowContext{rig.player, files, writeSkin(pictures),
                                     [this](int key, Qt::KeyboardModifiers m) { keys << QPair<int, int>(key, int(m)); }})
    {
    }
    QString tone(const QString& name, double seconds, double hz = 1000)
    {
        const QString path = sounds.filePath(name);
        // Writes a WAV of the given length and pitch into the sounds folder and returns its path,
        // ready for a dialog answer or PlayFile.
        writeWav(path, {hz, 0.5, seconds});
        return path;
    }
    std::array<int, 10> sliderPositions() const
    {
        std::array<int, 10> positions{};
        // Reads the ten band sliders; playerGains reads the same bands from the player, so presets
        // can be checked on both sides.
        for (int i = 0; i < 10; ++i)
            positions[size_t(i)] = window.tbBands[size_t(i)]->Position();
        return positions;
    }
    std::array<int, 10> playerGains()
    {
        std::array<int, 10> gains{};
        for (int i = 0; i < 10; ++i)
            gains[size_t(i)] = rig.player.BandGain(i);
        return gains;
    }

    QTemporaryDir pictures, sounds;
    OfflinePlayer rig;
    ScriptedFiles files;
    QList<QPair<int, int>> keys;
    TfrmBassPlayer window;
};

TEST_F(PlayerWindowTest, WindowTakesTheSkinsSizeAndShape)
{
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("播放器"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    const QRegion shape = window.mask();
    EXPECT_TRUE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(149, 99)));
    EXPECT_FALSE(shape.contains(QPoint(150, 0)));
    EXPECT_FALSE(shape.contains(QPoint(199, 50)));
}

TEST_F(PlayerWindowTest, SlidersSitWhereTheLayoutSays)
{
    // Sliders are 15x52 at y 140; the gaps between the left edges alternate between 23 and 22
    // pixels.
    const int lefts[] = {125, 148, 171, 193, 216, 239, 262, 285, 307, 330};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(window.tbBands[size_t(i)]->geometry(), QRect(lefts[i], 140, 15, 52)) << i;
        EXPECT_EQ(window.tbBands[size_t(i)]->Min(), -12);
        EXPECT_EQ(window.tbBands[size_t(i)]->Max(), 12);
    }
    EXPECT_EQ(window.tbReverb->geometry(), QRect(66, 140, 15, 52));
    EXPECT_EQ(window.tbReverb->Max(), 32);
    EXPECT_EQ(window.tbBalance->geometry(), QRect(372, 178, 66, 18));
    EXPECT_EQ(window.tbBalance->Min(), -20);
    EXPECT_EQ(window.tbPosition->geometry(), QRect(130, 238, 324, 18));
    EXPECT_EQ(window.btPlayPause->geometry(), QRect(68, 248, 49, 49));
    EXPECT_EQ(window.btClose->Hint(), QStringLiteral("关闭"));
}

TEST_F(PlayerWindowTest, BalanceIsTheSliderOverTwenty)
{
    // Pan is the position divided by 20: -10 gives -0.5 and 3 gives 0.15.
    const std::pair<int, float> cases[] = {{-10, -0.5f}, {-20, -1.f}, {20, 1.f}, {3, 0.15f}, {-1, -0.05f}, {0, 0.f}};
    for (const auto& [position, pan] : cases) {
        window.tbBalance->SetPosition(position);
        EXPECT_FLOAT_EQ(rig.player.Pan(), pan) << position;
    }
}

TEST_F(PlayerWindowTest, EveryPresetSetsTheBandsThroughTheSliders)
{
    struct Preset {
        const char* caption;
        std::array<int, 10> gains;
    };
    // As the preset menu lists them, tag 0 to 17.
    const Preset presets[] = {
        {"推荐", {4, 2, 0, -3, -6, -6, -3, 0, 3, 5}},      {"流行音乐", {3, 1, 0, -2, -4, -4, -2, 0, 1, 2}},
        {"摇滚", {-2, 0, 2, 4, -2, -2, 0, 0, 4, 4}},       {"蓝调", {3, 6, 8, 3, -2, 0, 4, 7, 9, 10}},
        {"金属乐", {-6, 0, 0, 0, 0, 0, 4, 0, 4, 0}},        {"慢歌", {5, 4, 2, 0, -2, 0, 3, 6, 7, 8}},
        {"舞曲", {-2, 3, 4, 1, -2, -2, 0, 0, 4, 4}},       {"清新", {-2, 3, 5, 6, 4, -1, -2, -2, -2, -2}},
        {"重低音", {10, 0, 2, 0, 0, -2, -6, -10, -10, -10}}, {"重高音", {-8, -8, -8, -3, 0, 2, 4, 4, 8, 10}},
        {"电子乐", {-6, 1, 4, -2, -2, -4, 0, 0, 6, 6}},     {"乡村音乐", {-2, 0, 0, 2, 2, 0, 0, 0, 4, 4}},
        {"爵士乐", {0, 0, 0, 4, 4, 4, 0, 2, 3, 4}},         {"古典乐", {0, 8, 8, 4, 0, 0, 0, 0, 2, 2}},
        {"布鲁斯", {-2, 0, 2, 1, 0, 0, 0, 0, -2, -4}},      {"瑞格乐", {-1, 0, 0, -3, 0, 3, 4, 0, 3, 4}},
        {"怀旧音乐", {-4, 0, 2, 1, 0, 0, 0, 0, -4, -6}},    {"歌剧", {0, 0, 0, 4, 5, 3, 6, 3, 0, 0}},
    };
    // The equalizer is switched on first so that band gains apply in the player.
    rig.player.SetEqualizerEnabled(true);
    const QList<QAction*> items = window.PopupMenu1->actions();
    ASSERT_EQ(items.size(), 18);
    for (int tag = 0; tag < 18; ++tag) {
        SCOPED_TRACE(presets[tag].caption);
        EXPECT_EQ(items[tag]->text(), QString::fromUtf8(presets[tag].caption));
        items[tag]->trigger();
        EXPECT_EQ(sliderPositions(), presets[tag].gains);
        EXPECT_EQ(playerGains(), presets[tag].gains);
        // Band 0's hint shows its gain as a plain number.
        EXPECT_EQ(window.tbBands[0]->Hint(), QString::number(presets[tag].gains[0]));
    }
}

TEST_F(PlayerWindowTest, ReverbFollowsItsSliderAndResetClearsEverything)
{
    rig.player.SetEqualizerEnabled(true);
    // Moving the reverb slider above 0 turns reverb on at that level; 0 turns it off.
    window.tbReverb->SetPosition(5);
    EXPECT_TRUE(rig.player.IsReverbEnabled());
    EXPECT_EQ(rig.player.ReverbLevel(), 5);
    window.tbReverb->SetPosition(0);
    EXPECT_FALSE(rig.player.IsReverbEnabled());

    window.PresetClick(8);  // 重低音
    window.tbReverb->SetPosition(12);
    window.tbBalance->SetPosition(-7);
    window.N1Click(11);     // 复位 from the context menu
    // Reset brings all bands, reverb and balance back to zero.
    EXPECT_EQ(sliderPositions(), (std::array<int, 10>{}));
    EXPECT_EQ(playerGains(), (std::array<int, 10>{}));
    EXPECT_FALSE(rig.player.IsReverbEnabled());
    EXPECT_EQ(window.tbReverb->Position(), 0);
    EXPECT_FLOAT_EQ(rig.player.Pan(), 0.f);
}

TEST_F(PlayerWindowTest, ShowingTakesThePlayersSettingsWithoutSwitchingReverbOn)
{
    rig.player.SetEqualizerEnabled(true);
    rig.player.SetBandGain(0, 6);
    rig.player.SetBandGain(9, -4);
    // Reverb off at its stored default level 1: the window must leave it off.
    ASSERT_EQ(rig.player.ReverbLevel(), 1);
    window.show();
    EXPECT_EQ(window.tbBands[0]->Position(), 6);
    EXPECT_EQ(window.tbBands[9]->Position(), -4);
    // The slider shows 0 while reverb is off, even though the player keeps level 1.
    EXPECT_EQ(window.tbReverb->Position(), 0);
    EXPECT_FALSE(rig.player.IsReverbEnabled());
    window.close();

    rig.player.SetReverbEnabled(true);
    rig.player.SetReverbLevel(7);
    window.show();
    EXPECT_EQ(window.tbReverb->Position(), 7);
    EXPECT_TRUE(rig.player.IsReverbEnabled());
    EXPECT_EQ(rig.player.ReverbLevel(), 7);
}

TEST_F(PlayerWindowTest, PlayPauseWithNothingOpenedAsksForAFileAndCancelChangesNothing)
{
    window.show();
    window.ButtonClick(window.btPlayPause);
    // The filter holds a description and a pattern joined by '|'; the empty answer is a cancel.
    EXPECT_EQ(files.calls, QStringList{QStringLiteral("file:音频文件(*.mp3;*.wav;*.ogg;*.mod)|*.mp3;*.wav;*.ogg;*.mod")});
    EXPECT_FALSE(rig.player.HasStream());
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_FALSE(window.lblStatus->isVisible());
}

TEST_F(PlayerWindowTest, LabelsSliderTimerAndLooksFollowThePlayState)
{
    window.show();
    files.answers << tone(QStringLiteral("song.wav"), 2.0);
    window.ButtonClick(window.btPlayPause);  // nothing opened yet: the open dialog
    ASSERT_EQ(rig.player.Status(), PlayStatus::Playing);
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("正在播放 song.wav"));
    EXPECT_TRUE(window.lblStatus->isVisible());
    EXPECT_EQ(window.lblLength->Caption(), QStringLiteral("00:02"));
    EXPECT_TRUE(window.lblLength->isVisible());
    EXPECT_EQ(window.lblInfo->text(), rig.player.InfoText());
    EXPECT_TRUE(window.imgCD->isVisible());
    EXPECT_TRUE(window.tbPosition->isEnabled());
    // The slider range is the length in milliseconds: a 2.0 s tone gives 2000.
    EXPECT_EQ(window.tbPosition->Max(), 2000);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 70);
    // While playing, the button shows the picture at x 50..99; paused, it switches to x 0..49.
    EXPECT_EQ(window.btPlayPause->NormalRect(), (TPictureRect{50, 0, 99, 49}));
    EXPECT_EQ(window.btPlayPause->DownRect(), (TPictureRect{50, 100, 99, 149}));

    window.PopupMenu2Popup();
    // Opening the context menu refreshes its items: which ones are enabled swaps between playing
    // and paused.
    EXPECT_FALSE(window.N1->isEnabled());
    EXPECT_TRUE(window.N2->isEnabled());
    EXPECT_TRUE(window.N3->isEnabled());

    window.ButtonClick(window.btPlayPause);  // pause
    ASSERT_EQ(rig.player.Status(), PlayStatus::Paused);
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("暂停播放 song.wav"));
    EXPECT_TRUE(window.imgCD->isVisible());
    EXPECT_FALSE(window.tbPosition->isEnabled());
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.btPlayPause->NormalRect(), (TPictureRect{0, 0, 49, 49}));
    EXPECT_EQ(window.btPlayPause->HotRect(), (TPictureRect{0, 50, 49, 98}));
    window.PopupMenu2Popup();
    EXPECT_TRUE(window.N1->isEnabled());
    EXPECT_FALSE(window.N2->isEnabled());
    EXPECT_FALSE(window.N3->isEnabled());

    window.N1Click(12);  // loop
    window.N1Click(8);   // mute
    window.PopupMenu2Popup();
    EXPECT_TRUE(window.N12->isChecked());
    EXPECT_TRUE(window.imgLoop->isVisible());
    EXPECT_TRUE(window.N8->isChecked());
    // Each tag toggles its item's check mark and the matching player state.
    EXPECT_TRUE(rig.player.IsMuted());

    window.N1Click(1);   // play again
    window.N1Click(3);   // stop
    ASSERT_EQ(rig.player.Status(), PlayStatus::Stopped);
    EXPECT_FALSE(window.lblStatus->isVisible());
    EXPECT_FALSE(window.lblLength->isVisible());
    EXPECT_FALSE(window.lblInfo->isVisible());
    EXPECT_FALSE(window.imgCD->isVisible());
    // After stop, the time shows 00:00, the position slider returns to 0, and the play labels and
    // disc are hidden.
    EXPECT_EQ(window.lblTime->Caption(), QStringLiteral("00:00"));
    EXPECT_EQ(window.tbPosition->Position(), 0);
}

TEST_F(PlayerWindowTest, TimerShowsThePositionAndTurnsTheDiscThenNoticesTheEnd)
{
    window.show();
    ASSERT_TRUE(rig.player.PlayFile(tone(QStringLiteral("t.wav"), 1.5), false));
    // The rig advances 1.25 s; the timer then shows whole seconds (00:01) and a slider position
    // near 1250, and turns the disc to 1250/10 % 360 = 125.
    rig.pullSeconds(1.25);
    window.Timer1Timer();
    EXPECT_EQ(window.lblTime->Caption(), QStringLiteral("00:01"));
    const int position = window.tbPosition->Position();
    EXPECT_NEAR(position, 1250, 30);
    EXPECT_EQ(window.imgCD->RotateAngle(), position / 10 % 360);

    // 1.25 + 0.5 = 1.75 s, past the 1.5 s tone, so the next tick finds the stream stopped.
    rig.pullSeconds(0.5);  // past the end
    window.Timer1Timer();
    EXPECT_EQ(rig.player.Status(), PlayStatus::Stopped);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_FALSE(window.imgCD->isVisible());

    // An ended stream plays again from the start; no dialog is asked.
    window.ButtonClick(window.btPlayPause);
    EXPECT_EQ(rig.player.Status(), PlayStatus::Playing);
    EXPECT_LT(rig.player.PositionMs(), 100);
    EXPECT_TRUE(files.calls.isEmpty());
}

TEST_F(PlayerWindowTest, OpeningAnotherFileKeepsTheLoopSetting)
{
    ASSERT_TRUE(rig.player.PlayFile(tone(QStringLiteral("a.wav"), 1.0), true));
    files.answers << tone(QStringLiteral("b.wav"), 1.0, 500);
    // Tag 4 opens a file through the dialog; the loop flag set by PlayFile carries over to b.wav.
    window.N1Click(4);
    EXPECT_EQ(rig.player.FileName(), QStringLiteral("b.wav"));
    EXPECT_TRUE(rig.player.IsLooping());
}

TEST_F(PlayerWindowTest, VolumeButtonsStepByATenthWithinTheRange)
{
    rig.player.SetVolume(0.95f);
    // 0.95 + 0.1 is clamped to 1.0; two steps down then give 0.8.
    window.ButtonClick(window.btVolumeUp);
    EXPECT_FLOAT_EQ(rig.player.Volume(), 1.f);
    window.N1Click(7);
    window.N1Click(7);
    EXPECT_NEAR(rig.player.Volume(), 0.8f, 1e-6);
}

TEST_F(PlayerWindowTest, ClosingLeavesTheMusicPlayingAndStopsFollowingIt)
{
    window.show();
    ASSERT_TRUE(rig.player.PlayFile(tone(QStringLiteral("t.wav"), 2.0), false));
    EXPECT_TRUE(window.Timer1->isActive());
    // Close hides the window and stops its timer but leaves playback running.
    window.ButtonClick(window.btClose);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(rig.player.Status(), PlayStatus::Playing);
    rig.player.Pause();
    // Pausing while hidden does not update the status label, which still shows the playing text.
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("正在播放 t.wav")) << "no longer follows";
}

TEST_F(PlayerWindowTest, KeyReleasesGoToTheMainWindowsKeyHandling)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::ControlModifier);
    // A key release sent to the window reaches the callback with its key and modifiers.
    QApplication::sendEvent(&window, &release);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].first, int(Qt::Key_F5));
    EXPECT_EQ(keys[0].second, int(Qt::ControlModifier));
}

}  // namespace
