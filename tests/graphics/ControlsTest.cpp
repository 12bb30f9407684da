/*
 * Tests the skinned button, track bar and spectrum controls by sending synthetic mouse and hover
 * events and reading back state or rendered pixels. The Controls fixture shows a 400 by 300 parent
 * so child controls become visible. It also writes solid-colour PNGs into a temporary directory
 * for the button looks. paintControl renders a control to an image and paintedBounds finds the box
 * of its painted pixels; together they measure caption shifts, clock text placement and drawn
 * bars. FakePlayer feeds the spectrum a flat level and playback flags that the tests flip between
 * paints.
 */
#include "TestSupport.h"

#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsSpectrum.h"
#include "graphics/GDICtrlsTrackBar.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Sends a left-button mouse event straight to w. On release the held-button set is empty, as Qt
// reports once the button is up; press and move report the left button held.
void mouse(QWidget& w, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

// Hover in and out are sent as plain events, so the tests need no real cursor over the window.
void enter(QWidget& w)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&w, &event);
}

void leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&w, &event);
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scene.resize(400, 300);
        scene.show();
    }
    // The file is named after the colour's hex name without the hash. Each colour gets its own
    // file, and asking twice for one colour rewrites the same file.
    QString picture(QColor colour, QSize size = {40, 40})
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString file = dir.filePath(colour.name().mid(1) + QStringLiteral(".png"));
        EXPECT_TRUE(image.save(file));
        return file;
    }
    QTemporaryDir dir;
    QWidget scene;
};

// ---- Button ------------------------------------------------------------------------

TEST_F(Controls, ButtonClicksWhenReleasedInsideOnly)
{
    TAButton button(&scene);
    button.show();
    button.resize(80, 30);
    // The spy counts clicked emissions across all the steps below.
    QSignalSpy clicks(&button, &TAButton::clicked);

    enter(button);
    mouse(button, QEvent::MouseButtonPress, {10, 10});
    EXPECT_EQ(button.ButtonState(), TAButton::State::Down);
    mouse(button, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(button.ButtonState(), TAButton::State::Up);
    EXPECT_EQ(clicks.count(), 1);

    // Pressed, moved out, released outside: up again, and no click.
    mouse(button, QEvent::MouseButtonPress, {10, 10});
    // Leaving while pressed, then releasing at x 200, outside the 80-wide button, must bring the
    // button back to Up without a click.
    leave(button);
    mouse(button, QEvent::MouseButtonRelease, {200, 10});
    EXPECT_EQ(button.ButtonState(), TAButton::State::Up);
    EXPECT_EQ(clicks.count(), 1);

    // Disabling switches to the Disabled state, and enabling returns to Up.
    button.setEnabled(false);
    EXPECT_EQ(button.ButtonState(), TAButton::State::Disabled);
    button.setEnabled(true);
    EXPECT_EQ(button.ButtonState(), TAButton::State::Up);

    button.hide();
    button.Click();   // a hidden button does not fire
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Controls, ButtonShowsTheLookOfItsState)
{
    TAButton button(&scene);
    button.show();
    button.resize(40, 40);
    button.SetNormalPicture(picture(Qt::red));
    button.SetHotPicture(picture(Qt::green));
    button.SetDownPicture(picture(Qt::blue));
    // Samples the centre pixel of a fresh render, so each check sees the picture of the current
    // state.
    auto centre = [&] { return paintControl(button).pixelColor(20, 20); };
    EXPECT_EQ(centre(), QColor(Qt::red));
    enter(button);
    EXPECT_EQ(centre(), QColor(Qt::green));
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(centre(), QColor(Qt::blue));
    leave(button);                      // still down, but the mouse is out
    EXPECT_EQ(centre(), QColor(Qt::red));
    // A disabled button ignores hover and keeps the normal picture.
    button.setEnabled(false);
    enter(button);
    EXPECT_EQ(centre(), QColor(Qt::red));
}

TEST_F(Controls, ButtonLooksCanBeAreasOfOnePicture)
{
    // Normal look on top, hover look below, as the skins draw them.
    QImage strip(32, 65, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    // Rows 33 to 64 turn green, leaving row 32 red between the two looks.
    for (int y = 33; y < 65; ++y)
        for (int x = 0; x < 32; ++x)
            strip.setPixel(x, y, qRgb(0, 255, 0));
    const QString file = dir.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(strip.save(file));
    TAButton button(&scene);
    button.show();
    button.resize(32, 32);
    button.SetNormalPicture(file);
    button.SetNormalRect({0, 0, 32, 32});
    button.SetHotRect({0, 33, 32, 65});
    EXPECT_EQ(paintControl(button).pixelColor(16, 16), QColor(Qt::red));
    enter(button);
    EXPECT_EQ(paintControl(button).pixelColor(16, 16), QColor(Qt::green));
    // The bottom row of the button is green too, so the hot look is taken from row 33 down and the
    // red row 32 never shows.
    EXPECT_EQ(paintControl(button).pixelColor(16, 31), QColor(Qt::green));
}

TEST_F(Controls, PressedCaptionMovesOnePixelRightAndDown)
{
    TAButton button(&scene);
    button.show();
    button.resize(120, 40);
    button.Font()->SetData(makeFont(QStringLiteral("黑体"), 30, 0xFFFFFF, 0));   // taller than 0.6 × 40
    button.SetCaptionText(QStringLiteral("开始"));
    enter(button);
    // Hovered but not pressed; pressing then shifts every painted caption pixel by one in each
    // direction.
    const QRect up = paintedBounds(paintControl(button));
    mouse(button, QEvent::MouseButtonPress, {5, 5});
    const QRect down = paintedBounds(paintControl(button));
    ASSERT_TRUE(up.isValid());
    EXPECT_EQ(down, up.translated(1, 1));
    EXPECT_LE(up.height(), 30);   // the font was cut to 24 pixels
}

// ---- Track bar ---------------------------------------------------------------------

TEST_F(Controls, TrackBarClickJumpsTheThumb)
{
    TATrackBar bar(&scene);
    bar.show();
    // The default size of 80 by 20 with a 10-pixel thumb gives 70 pixels of travel over a 0 to 100
    // range.
    ASSERT_EQ(bar.size(), QSize(80, 20));
    QSignalSpy changes(&bar, &TATrackBar::changed);
    // A click at x 45, off the thumb, centres the thumb there: the left edge moves to 45 minus 5,
    // which is 40, and changed fires once.
    mouse(bar, QEvent::MouseButtonPress, {45, 10});
    EXPECT_EQ(bar.ThumbLeft(), 40);
    EXPECT_EQ(bar.Position(), 57);   // 40 / (70 / 100) = 57.1
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(bar.Dragging());

    // Pressing on the thumb drags it.
    mouse(bar, QEvent::MouseButtonPress, {45, 10});
    // x 45 now lies on the thumb, which spans 40 to 50, so this press starts a drag instead of a
    // jump.
    EXPECT_TRUE(bar.Dragging());
    // Moving to x 75 puts the thumb's left edge at 70, the end of travel, so Position reaches Max.
    mouse(bar, QEvent::MouseMove, {75, 10});
    EXPECT_EQ(bar.Position(), 100);
    mouse(bar, QEvent::MouseButtonRelease, {75, 10});
    EXPECT_FALSE(bar.Dragging());
}

TEST_F(Controls, TrackBarPositionIsClampedAndAnnounced)
{
    TATrackBar bar(&scene);
    QSignalSpy changes(&bar, &TATrackBar::changed);
    // 150 is clamped to Max, 100, and the clamped change is announced once; the thumb sits at 70,
    // the end of travel.
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.ThumbLeft(), 70);
    bar.SetPosition(100);   // same value: nothing
    EXPECT_EQ(changes.count(), 1);
    bar.SetMin(120);        // refused: above Max
    EXPECT_EQ(bar.Min(), 0);
    bar.SetMax(-5);         // refused: below Min
    EXPECT_EQ(bar.Max(), 100);

    // 80 wide with a 10-pixel thumb: 70 pixels of travel, 0.7 a step; halves go to even.
    struct Case {
        int position, thumb;
    };
    // For example 25 × 0.7 = 17.5 rounds to 18, and 35 × 0.7 = 24.5 rounds to 24.
    for (const Case& c : QList<Case>{{0, 0}, {50, 35}, {25, 18}, {35, 24}, {99, 69}}) {
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.ThumbLeft(), c.thumb) << c.position;
    }

    // Upright, 110 high with a 20-pixel thumb: 90 pixels of travel, Max at the top.
    bar.SetVertical(true);
    bar.resize(20, 110);
    // Upright, the thumb offset is (Max − position) × 0.9. 75 gives 22.5, rounded to 22; 74 gives
    // 23.4, so 23; 5 gives 85.5, so 86.
    for (const Case& c : QList<Case>{{100, 0}, {75, 22}, {5, 86}, {74, 23}, {0, 90}}) {
        bar.SetPosition(c.position);
        EXPECT_EQ(bar.ThumbTop(), c.thumb) << c.position;
    }
}

TEST_F(Controls, TrackBarWithoutRangeOrRoomDoesNotDivideByZero)
{
    TATrackBar bar(&scene);
    bar.show();
    // With Min and Max both 0 there is no range, and the press must still leave Position at 0.
    bar.SetMax(0);                       // Min = Max = 0
    mouse(bar, QEvent::MouseButtonPress, {45, 10});
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_GE(bar.ThumbLeft(), 0);

    bar.SetMax(100);
    bar.resize(10, 20);                  // the thumb is as wide as the bar
    // With no pixels of travel the thumb stays at 0 and Position falls to Min.
    bar.MoveThumbTo(8, 5);
    EXPECT_EQ(bar.ThumbLeft(), 0);
    EXPECT_EQ(bar.Position(), 0);

    bar.SetVertical(true);
    bar.resize(10, 20);                  // as tall as the thumb
    // Upright with no travel, the thumb at the top stands for Max, so Position reads 100.
    bar.MoveThumbTo(5, 15);
    EXPECT_EQ(bar.ThumbTop(), 0);
    EXPECT_EQ(bar.Position(), 100);
}

// ---- Spectrum ----------------------------------------------------------------------

struct FakePlayer : SpectrumSource, PlaybackState {
    float level = 0.5f;
    bool playing = true, paused = false, muted = false;
    // Fills every bin with level and returns playing, so clearing that flag also cuts off spectrum
    // data.
    bool GetSpectrum(std::array<float, kBins>& out) override
    {
        out.fill(level);
        return playing;
    }
    bool IsPlaying() const override { return playing; }
    bool IsPaused() const override { return paused; }
    bool IsMuted() const override { return muted; }
};

TEST_F(Controls, SpectrumWithoutPlayerShowsOnlyTheClock)
{
    TAFFTGraphic fft(&scene);
    fft.show();
    fft.resize(200, 60);
    // With no player and no clock shown, nothing at all is painted.
    EXPECT_FALSE(paintedBounds(paintControl(fft)).isValid());
    FakeClock clock;
    fft.SetClock(&clock);
    fft.SetShowClock(true);
    const QImage image = paintControl(fft);
    const QRect text = paintedBounds(image);
    ASSERT_TRUE(text.isValid());
    // The clock text must be centred in the 200 by 60 control, give or take 4 pixels.
    EXPECT_NEAR(text.center().x(), 100, 4);
    EXPECT_NEAR(text.center().y(), 30, 4);
    EXPECT_LT(text.width(), 120);   // the time "10:00:00", no bars
}

TEST_F(Controls, SpectrumBarsRiseAtOnceAndFallSlowly)
{
    TAFFTGraphic fft(&scene);
    fft.show();
    fft.resize(100, 50);   // 34 bars; from index 25 on beyond the right edge
    FakePlayer player;
    fft.SetPlayer(&player, &player);
    paintControl(fft);
    for (int i = 0; i < 34; ++i) {
        EXPECT_EQ(fft.BarHeights()[i], 50) << i;   // 0.5 × 200 = 100, cut to the height
        EXPECT_EQ(fft.PeakHeights()[i], 50) << i;
    }
    EXPECT_EQ(fft.BarHeights()[34], 0);

    player.level = 0;   // silence
    paintControl(fft);
    // In silence a bar drops 3 pixels per paint and a peak 1, here from 50 to 47 and 49.
    EXPECT_EQ(fft.BarHeights()[0], 47);
    EXPECT_EQ(fft.PeakHeights()[0], 49);
    for (int i = 0; i < 30; ++i)
        paintControl(fft);
    EXPECT_EQ(fft.BarHeights()[0], 0);   // never below 0
    // Thirty more paints lower the peak by 1 each, from 49 to 19, while the bar, falling 3 per
    // paint, has long reached its floor.
    EXPECT_EQ(fft.PeakHeights()[0], 19);
    for (int i = 0; i < 30; ++i)
        paintControl(fft);
    EXPECT_EQ(fft.PeakHeights()[0], 1);  // never below 1

    player.playing = false;   // stopped: nothing drawn, heights kept
    const QImage stopped = paintControl(fft);
    EXPECT_FALSE(paintedBounds(stopped).isValid());
    EXPECT_EQ(fft.PeakHeights()[0], 1);
}

TEST_F(Controls, MutingHalvesTheSpectrumOpacity)
{
    TAFFTGraphic fft(&scene);
    fft.show();
    fft.resize(100, 100);
    FakePlayer player;
    player.level = 1;
    fft.SetPlayer(&player, &player);
    // Alpha near the top-left corner with the level at 1, where the bars are tallest.
    const int loud = qAlpha(paintControl(fft).pixel(1, 2));
    player.muted = true;
    // Muting keeps the bars but halves their opacity, so the muted alpha is about half the loud
    // one.
    const int muted = qAlpha(paintControl(fft).pixel(1, 2));
    EXPECT_NEAR(loud, 204 * 98 / 100, 6);   // 80 % at the top
    EXPECT_NEAR(muted, 102 * 98 / 100, 6);  // 40 %
}

} // namespace
