/*
 * Widget-level tests of TAMarqueeText. Most tests share a fixture: a 1600×400 scene with a
 * default-sized marquee on a FakeClock, where each tick first advances the clock by kTickMs and
 * then calls Tick, so pauses depend only on fake time. Frames reach the tests through the
 * MemoryOverlays log, and textPixels crops the border band off the last frame. Later tests build
 * their own scene to check that, through a kept frame, partial redraws equal whole renders, that a
 * lace or an empty caption forces whole frames, that frames are paced to a screen refresh, and
 * that the timer stops while the marquee is switched off.
 */
#include "DecorSupport.h"

#include "graphics/GDIColor.h"
#include "graphics/MarqueeText.h"
#include "platform/Clock.h"
#include "rtti/ComponentBinder.h"
#include "rtti/PropInfo.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

using namespace Marquee;

namespace {

class MarqueeText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene is wide enough for the 1500-pixel resize in the thousands-of-winners test.
        scene.resize(1600, 400);
        scene.show();
        // The scene owns the marquee as its Qt parent, so the marquee is deleted with the scene.
        marquee = new TAMarqueeText(&scene);
        marquee->SetClock(&clock);
        marquee->Font()->SetName(QStringLiteral("黑体"));
        marquee->Font()->SetColor(MakeTColor(255, 220, 0));
        marquee->Font()->SetSize(24);
        marquee->SetCaption(QStringLiteral("恭喜发财 Happy New Year"));
        marquee->show();
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(TAMarqueeText::kTickMs);
            marquee->Tick();
        }
    }
    // Painted pixels of the last frame inside the border (the text, not the lace).
    int textPixels() const
    {
        const QImage& f = overlays.log().last;
        // Cropping six pixels off each side leaves only the inner area. Requiring alpha above 100
        // ignores faint antialiased edges.
        return opaquePixels(f.copy(6, 6, f.width() - 12, f.height() - 12), 100);
    }

    // Members are destroyed in reverse order, so the scene, and with it the marquee, goes before
    // the clock it points to and before the overlay guard.
    MemoryOverlays overlays;
    FakeClock clock;
    QWidget scene;
    TAMarqueeText* marquee = nullptr;
};

} // namespace

TEST_F(MarqueeText, Defaults)
{
    EXPECT_EQ(marquee->size(), QSize(300, 60));
    EXPECT_EQ(marquee->Border(), 4);
    EXPECT_EQ(marquee->RollMode(), rdShiftLeft);
    EXPECT_EQ(marquee->Step(), 1);
    EXPECT_EQ(marquee->PageInterval(), 3);
    EXPECT_EQ(marquee->MarqueeLace()->LaceStyle(), lsStyle1);
    EXPECT_EQ(marquee->MarqueeLace()->Width(), 1);
    EXPECT_EQ(marquee->MarqueeLace()->GraduaWidth(), 10);
    EXPECT_TRUE(marquee->TimerRunning());
    EXPECT_EQ(marquee->TimerInterval(), 10);
}

TEST_F(MarqueeText, StripHoldsTheCaptionBetweenBlankMargins)
{
    // The strip is built by SetCaption and show alone, before any tick.
    ASSERT_TRUE(marquee->Prepared());
    EXPECT_EQ(marquee->VisibleWidth(), 292);
    EXPECT_EQ(marquee->VisibleHeight(), 52);
    const int cx = marquee->StripTextWidth();
    EXPECT_GT(cx, 200);
    const QImage& strip = marquee->StripImage();
    // As in MakeStripGeometry, the strip is the text width plus two blank views of 292.
    EXPECT_EQ(strip.size(), QSize(cx + 2 * 292, 52));
    // Text only between the margins.
    EXPECT_EQ(opaquePixels(strip.copy(0, 0, 292, 52)), 0);
    EXPECT_EQ(opaquePixels(strip.copy(292 + cx, 0, 292, 52)), 0);
    EXPECT_GT(opaquePixels(strip.copy(292, 0, cx, 52), 100), 300);
    // The font is fitted into 80 % of the inner height: no text row is cut.
    EXPECT_EQ(opaquePixels(strip.copy(0, 50, strip.width(), 2), 100), 0);
    EXPECT_EQ(marquee->ScrollOffset(), 292);
}

TEST_F(MarqueeText, ScrollsLeftAndReenters)
{
    tick();
    EXPECT_EQ(marquee->ScrollOffset(), 293);
    // A tick shows the frame at the offset it started from, here 292, and only then advances.
    EXPECT_GT(textPixels(), 300);   // the frame shown starts with the text
    const int end = marquee->StripTextWidth() + marquee->VisibleWidth();
    marquee->SetStep(300);
    // Shift-left's own limit is 300, but the step is also capped at 255.
    EXPECT_EQ(marquee->Step(), 255);   // a byte
    while (marquee->ScrollOffset() != 0)
        tick();
    // This tick shows offset 0, which is a fully blank margin, and leaves the offset one step
    // further on.
    tick();                             // shows the empty view of offset 0
    EXPECT_EQ(textPixels(), 0);
    EXPECT_LT(marquee->ScrollOffset(), end);
}

TEST_F(MarqueeText, PagesPauseOnTheClock)
{
    // Forty copies of one wide character make the text several 292-pixel views long.
    marquee->SetCaption(QString(40, QChar(0x798F)));   // forty characters: several pages
    marquee->SetRollMode(rdSubPageLeft);
    marquee->SetPageInterval(90);
    tick();
    EXPECT_TRUE(marquee->Pausing());
    EXPECT_EQ(marquee->ScrollOffset(), 292);
    // The pause began at the first tick's 10 ms, so at 90,000 ms only 89,990 ms have passed.
    clock.advanceMs(89'990);
    marquee->Tick();
    EXPECT_TRUE(marquee->Pausing());
    // At 90,010 ms, 90,000 ms have passed and the pause ends.
    tick();   // 90 whole seconds
    EXPECT_FALSE(marquee->Pausing());
    // Horizontal text in a page mode moves 5 pixels per tick, so 292 pixels take 59 ticks. 100
    // ticks are enough to reach the second page at 584, which then pauses for 90 s.
    tick(100);
    EXPECT_TRUE(marquee->Pausing());
    EXPECT_EQ(marquee->ScrollOffset(), 584);
}

TEST_F(MarqueeText, BouncesBetweenTheEdges)
{
    marquee->SetCaption(QStringLiteral("福"));
    marquee->SetRollMode(rdLeftRight);
    // A single character is narrower than the 292 view, so the bounce swings between its width and
    // 292.
    const int cx = marquee->StripTextWidth();
    ASSERT_LT(cx, 292);
    int lowest = 1000, highest = 0;
    // 2000 ticks are 20 s of fake time. With the default 3-second pauses at each turn, that is
    // enough to reach both ends.
    for (int i = 0; i < 2000; ++i) {
        tick();
        lowest = std::min(lowest, marquee->ScrollOffset());
        highest = std::max(highest, marquee->ScrollOffset());
    }
    EXPECT_EQ(lowest, cx);
    EXPECT_EQ(highest, 292);
}

TEST_F(MarqueeText, VerticalModesWrapLinesIntoTheView)
{
    TAMarqueeText upward(&scene);
    upward.SetClock(&clock);
    // A 200×120 control with the default 4-pixel border has a 192×112 view.
    upward.resize(200, 120);
    upward.Font()->SetSize(24);
    upward.SetRollMode(rdShiftUpward);
    upward.SetCaption(QStringLiteral("一等奖 张三 李四 王五 赵六 孙七 周八 吴九 郑十"));
    upward.show();
    EXPECT_EQ(upward.StripTextWidth(), 192);
    EXPECT_GT(upward.StripTextHeight(), 60);   // wrapped into several lines
    EXPECT_EQ(upward.StripImage().size(), QSize(192, upward.StripTextHeight() + 2 * 112));
    // The Tick calls do not advance the clock, yet the offset still moves 3 pixels: this shift
    // mode moves on every tick.
    EXPECT_EQ(upward.ScrollOffset(), 112);     // the first line at the view's top
    for (int i = 0; i < 3; ++i)
        upward.Tick();
    EXPECT_EQ(upward.ScrollOffset(), 115);
}

TEST_F(MarqueeText, CaptionChangesKeepThePosition)
{
    tick(20);
    marquee->SetCaption(QStringLiteral("一等奖"));
    // Twenty ticks from 292 give 312, and the shorter caption leaves the offset there.
    EXPECT_EQ(marquee->ScrollOffset(), 312);
}

TEST_F(MarqueeText, EmptyCaptionShowsOnlyTheLace)
{
    marquee->SetCaption(QString());
    tick(2);
    // With no text the offset stays at 0 across ticks.
    EXPECT_EQ(marquee->ScrollOffset(), 0);
    EXPECT_EQ(textPixels(), 0);
    EXPECT_GT(opaquePixels(overlays.log().last), 300);   // the lace runs on
    marquee->MarqueeLace()->SetLaceStyle(lsNone);
    tick();
    // With no lace and no text the whole frame stays transparent.
    EXPECT_EQ(opaquePixels(overlays.log().last), 0);
}

TEST_F(MarqueeText, LaceRunsOnePixelPerTick)
{
    marquee->MarqueeLace()->SetWidth(4);
    tick(10);
    // The phase counts in lace widths: 10 ticks at width 4 give 10 / 4 = 2.5.
    EXPECT_DOUBLE_EQ(marquee->LacePhase(), 2.5);
    const QImage before = overlays.log().last.copy(0, 0, 300, 4);
    tick();
    EXPECT_NE(overlays.log().last.copy(0, 0, 300, 4), before);   // the dashes moved
    // Passing its own lace changes nothing. A different lace then sets width 2 and restarts the
    // phase at 0.
    marquee->SetMarqueeLace(marquee->MarqueeLace());             // self: nothing
    TMarqueeLace other;
    other.SetWidth(2);
    marquee->SetMarqueeLace(&other);
    EXPECT_EQ(marquee->MarqueeLace()->Width(), 2);
    EXPECT_EQ(marquee->LacePhase(), 0);
    // One whole round of 2 × (300 + 60) starts over.
    tick(2 * 360 * 2 - 1);
    EXPECT_NEAR(marquee->LacePhase(), 719.5, 1e-6);
    tick();
    EXPECT_EQ(marquee->LacePhase(), 0);
}

TEST_F(MarqueeText, Clamps)
{
    // Each step limit follows the roll mode in force when SetStep is called: 20 for sub-page-left,
    // 60 for shift-upward, and up to 255 for bounce. The minimum step is 1.
    marquee->SetRollMode(rdSubPageLeft);
    marquee->SetStep(50);
    EXPECT_EQ(marquee->Step(), 20);
    marquee->SetStep(0);
    EXPECT_EQ(marquee->Step(), 1);
    marquee->SetRollMode(rdShiftUpward);
    marquee->SetStep(100);
    EXPECT_EQ(marquee->Step(), 60);
    marquee->SetRollMode(rdUpDown);
    marquee->SetStep(200);
    EXPECT_EQ(marquee->Step(), 200);
    // The page interval is at least 1 second, and the lace width is clamped to the range 1 to 20.
    marquee->SetPageInterval(0);
    EXPECT_EQ(marquee->PageInterval(), 1);
    marquee->MarqueeLace()->SetWidth(25);
    EXPECT_EQ(marquee->MarqueeLace()->Width(), 20);
    marquee->MarqueeLace()->SetWidth(0);
    EXPECT_EQ(marquee->MarqueeLace()->Width(), 1);
}

TEST_F(MarqueeText, DashPatterns)
{
    EXPECT_TRUE(DashPattern(lsNone).isEmpty());
    EXPECT_EQ(DashPattern(lsStyle1), (QList<qreal>{5, 1}));
    EXPECT_EQ(DashPattern(lsStyle5), (QList<qreal>{0.5, 1, 1.5, 1, 5, 2}));
    for (int s = lsStyle1; s <= lsStyle7; ++s)
        EXPECT_EQ(DashPattern(TLaceStyle(s)).size() % 2, 0) << s;
}

TEST_F(MarqueeText, StillFrameWhileDesigning)
{
    tick();
    EXPECT_EQ(overlays.log().alive, 1);
    // Designing stops the timer and drops the overlay that the tick made.
    marquee->SetDesigning(true);
    EXPECT_FALSE(marquee->TimerRunning());
    EXPECT_EQ(overlays.log().alive, 0);
    QImage canvas(marquee->size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // Rendering the widget itself still paints the text, without creating an overlay.
    marquee->render(&canvas);
    EXPECT_GT(opaquePixels(canvas.copy(6, 6, 288, 48), 100), 300);   // the text, still
    EXPECT_EQ(overlays.log().alive, 0);
}

TEST_F(MarqueeText, OverlayFollowsVisibilityAndMoves)
{
    tick();
    EXPECT_EQ(overlays.log().created, 1);
    // Moving drops the overlay, and the next tick makes a new one.
    marquee->move(10, 10);
    EXPECT_EQ(overlays.log().alive, 0);
    tick();
    EXPECT_EQ(overlays.log().alive, 1);
    marquee->SetUserVisible(false);
    EXPECT_EQ(overlays.log().alive, 0);
    const int frames = overlays.log().frames;
    tick();
    // While the marquee is user-invisible, ticks show no frames.
    EXPECT_EQ(overlays.log().frames, frames);
    marquee->SetUserVisible(true);
    // Disabling the widget stops the timer, and enabling it starts the timer again.
    marquee->setEnabled(false);
    EXPECT_FALSE(marquee->TimerRunning());
    marquee->setEnabled(true);
    EXPECT_TRUE(marquee->TimerRunning());
}

TEST_F(MarqueeText, ThousandsOfWinnersKeepTheStripBounded)
{
    QStringList names;
    // Four thousand captions, each ending in a zero-padded four-digit number, make a very long
    // text.
    for (int i = 0; i < 4000; ++i)
        names << QStringLiteral("中奖者%1").arg(i, 4, 10, QLatin1Char('0'));
    marquee->resize(1500, 80);
    marquee->SetCaption(names.join(QLatin1Char(' ')));
    const qint64 total = qint64(marquee->StripTextWidth()) + 2 * marquee->VisibleWidth();
    // The full strip would exceed kMaxStripPixels, so only a window of it is drawn, starting at
    // StripOrigin.
    ASSERT_GT(total * marquee->VisibleHeight(), TAMarqueeText::kMaxStripPixels);
    const QImage& strip = marquee->StripImage();
    ASSERT_FALSE(strip.isNull());
    EXPECT_LE(qint64(strip.width()) * strip.height(), TAMarqueeText::kMaxStripPixels);
    // Run past the end of the first window: a new window is drawn and text shows.
    marquee->SetStep(255);
    const int origin = marquee->StripOrigin();
    const int windowEnd = origin + strip.width();
    // The loop stops once the view would reach past the window's end. The next tick must then draw
    // a later window and show text from it.
    while (marquee->ScrollOffset() + marquee->VisibleWidth() <= windowEnd)
        tick();
    tick();
    EXPECT_GT(marquee->StripOrigin(), origin);
    EXPECT_GT(textPixels(), 1000);
}

TEST_F(MarqueeText, PublishedPropertiesAndStreamRoundTrip)
{
    QList<QByteArray> names;
    for (const TPropInfo& info : GetPropInfos(marquee->metaObject()))
        names << info.Name;
    const QList<QByteArray> mine = {"Caption", "Font", "Effect", "RollMode", "PageInterval", "Step",
                                    "MarqueeLace", "Direction", "Alignment", "Layout", "FillColor",
                                    "StratAlpha", "EndAlpha", "GradualStyle", "Border",
                                    "UserVisible", "VisibleCondition", "Locked"};
    ASSERT_GE(names.size(), mine.size());
    // The marquee's own properties come last, in this order, after whatever it inherits.
    EXPECT_EQ(names.mid(names.size() - mine.size()), mine);
    EXPECT_EQ(GetPropInfo(&TMarqueeLace::staticMetaObject, "GraduaWidth")->TypeName, "Byte");
    // The sixth identifier of the roll mode enum, at index 5, is rdUpDown.
    EXPECT_EQ(GetPropInfo(marquee->metaObject(), "RollMode")->Identifiers.value(5),
              QStringLiteral("rdUpDown"));

    marquee->SetRollMode(rdUpDown);
    marquee->SetStep(30);
    marquee->SetPageInterval(7);
    marquee->MarqueeLace()->SetLaceStyle(lsStyle6);
    marquee->MarqueeLace()->SetWidth(3);
    marquee->MarqueeLace()->SetGradualMode(gmRightDiagonal);
    marquee->MarqueeLace()->SetEndColor(MakeTColor(255, 0, 0));
    marquee->Effect()->Shadow()->SetEnabled(true);
    const QByteArray bytes = ComponentBinder::save(marquee);
    TAMarqueeText copy(&scene);
    // The copy is a second marquee in the same scene, filled from the saved bytes.
    ComponentBinder::load(bytes, &copy);
    EXPECT_EQ(copy.StoredCaption(), marquee->StoredCaption());
    EXPECT_EQ(copy.RollMode(), rdUpDown);
    EXPECT_EQ(copy.Step(), 30);
    EXPECT_EQ(copy.PageInterval(), 7);
    EXPECT_EQ(copy.MarqueeLace()->LaceStyle(), lsStyle6);
    EXPECT_EQ(copy.MarqueeLace()->Width(), 3);
    EXPECT_EQ(copy.MarqueeLace()->GradualMode(), gmRightDiagonal);
    EXPECT_EQ(copy.MarqueeLace()->EndColor(), MakeTColor(255, 0, 0));
    EXPECT_TRUE(copy.Effect()->Shadow()->Enabled());
    // The font name set in SetUp also survives the round trip.
    EXPECT_EQ(copy.Font()->Name(), QStringLiteral("黑体"));
}

namespace {

struct MovedTextCase {
    const char* name;
    TRollMode mode;
    int step;
    int ticks;
};

// gtest prints the case by its name in failure messages.
void PrintTo(const MovedTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarqueeMovedText : public testing::TestWithParam<MovedTextCase> {};

} // namespace

// Through an overlay that keeps its frame, ticks redraw only where the text was and is:
// each frame shown must equal the whole frame drawn at the same position, and ticks that
// move nothing (pauses, an empty view) show no new frame.
TEST_P(MarqueeMovedText, FramesEqualWholeFrames)
{
    const MovedTextCase& c = GetParam();
    // Keeping frames lets the marquee draw only the changed parts into the frame it already
    // showed.
    MemoryOverlays overlays(true);
    FakeClock clock;
    QWidget scene;
    scene.resize(1600, 400);
    scene.show();
    auto* marquee = new TAMarqueeText(&scene);
    marquee->SetClock(&clock);
    marquee->SetBounds(10, 10, 400, 90);
    marquee->Font()->SetName(QStringLiteral("黑体"));
    marquee->Font()->SetColor(MakeTColor(255, 220, 0));
    marquee->Effect()->Shadow()->SetEnabled(true);
    marquee->Effect()->Outline()->SetEnabled(true);
    // A running lace draws whole frames on every tick, which would hide the partial redraws this
    // test checks.
    marquee->MarqueeLace()->SetLaceStyle(lsNone);
    marquee->SetCaption(QStringLiteral("恭喜发财 Happy New Year 万事如意"));
    marquee->SetRollMode(c.mode);
    // With 10-ms ticks, a one-second pause lasts 100 ticks.
    marquee->SetPageInterval(1);
    marquee->SetStep(c.step);
    marquee->show();

    int unchanged = 0;
    for (int i = 0; i < c.ticks; ++i) {
        QImage whole(marquee->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            // The whole frame is rendered before the tick, because a tick shows the offset it
            // starts from.
            marquee->RenderTo(p);
        }
        const int framesBefore = overlays.log().frames;
        clock.advanceMs(TAMarqueeText::kTickMs);
        marquee->Tick();
        ASSERT_EQ(overlays.log().last, whole) << "tick " << i;
        // A tick that ends no frame leaves last unchanged, and the equality above has still held.
        if (overlays.log().frames == framesBefore)
            ++unchanged;
    }
    // Moving frames were partial ones.
    EXPECT_GT(overlays.log().partialFrames, 30);
    // Only the page and bounce modes pause, so only they are required to have such ticks.
    if (c.mode == rdSubPageLeft || c.mode == rdLeftRight)
        EXPECT_GT(unchanged, 0);   // pauses show nothing new
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MarqueeMovedText,
    testing::Values(MovedTextCase{"ShiftLeftThroughReentry", rdShiftLeft, 7, 260},
                    MovedTextCase{"ShiftUpward", rdShiftUpward, 3, 120},
                    MovedTextCase{"Pages", rdSubPageLeft, 2, 400},
                    MovedTextCase{"Bounce", rdLeftRight, 9, 400}),
    [](const testing::TestParamInfo<MovedTextCase>& info) { return info.param.name; });

TEST(MarqueeMovedTextLace, ALaceOrAnEmptyCaptionDrawsWholeFrames)
{
    MemoryOverlays overlays(true);
    QWidget scene;
    scene.resize(800, 400);
    scene.show();
    auto* marquee = new TAMarqueeText(&scene);
    marquee->SetCaption(QStringLiteral("恭喜发财"));
    marquee->show();
    marquee->Tick();
    marquee->Tick();
    // Two ticks with the default lace give no partial frame.
    EXPECT_EQ(overlays.log().partialFrames, 0);   // the default lace runs every tick
    marquee->MarqueeLace()->SetLaceStyle(lsNone);
    marquee->Tick();
    marquee->Tick();
    // Of the two ticks after the lace is turned off, only one is partial.
    EXPECT_EQ(overlays.log().partialFrames, 1);
    marquee->SetCaption(QString());
    marquee->Tick();
    marquee->Tick();
    // With an empty caption neither tick is partial.
    EXPECT_EQ(overlays.log().partialFrames, 1);
}

// Ticks come every 10 ms, a 60 Hz screen shows a frame every 16.7 ms: a frame is drawn
// only when a refresh has passed since the last, while the text moves on every tick, and
// each frame drawn shows the text where it is then.
TEST(MarqueeFramePacing, TicksWithinARefreshOnlyMoveTheText)
{
    // A 60 Hz refresh gives a frame interval of 16.67 ms.
    MemoryOverlays overlays(true, 1000.0 / 60);
    FakeClock clock;
    QWidget scene;
    scene.resize(800, 200);
    scene.show();
    auto* marquee = new TAMarqueeText(&scene);
    marquee->SetClock(&clock);
    marquee->SetBounds(0, 0, 400, 60);
    marquee->MarqueeLace()->SetLaceStyle(lsNone);
    marquee->SetCaption(QStringLiteral("恭喜发财 Happy New Year"));
    marquee->show();
    const int start = marquee->ScrollOffset();
    for (int i = 0; i < 20; ++i) {
        QImage whole(marquee->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            marquee->RenderTo(p);
        }
        const int framesBefore = overlays.log().frames;
        // Here the tick comes before the clock moves. Frames fall at 0, 20, 40 ms and so on,
        // because 10 ms is short of the interval but 20 ms is not.
        marquee->Tick();
        clock.advanceMs(TAMarqueeText::kTickMs);
        if (overlays.log().frames != framesBefore)
            ASSERT_EQ(overlays.log().last, whole) << "tick " << i;
    }
    EXPECT_EQ(overlays.log().frames, 10);   // ticks 0, 2, 4, ...
    // Twenty ticks of one pixel each move the text 20 pixels, including on the ticks that draw no
    // frame.
    EXPECT_EQ(marquee->ScrollOffset(), start + 20);
    // The tick between two frames needs no wake-up of its own.
    EXPECT_EQ(marquee->TicksPerWake(), 2);
    // The timer interval itself stays at one tick.
    EXPECT_EQ(marquee->TimerInterval(), TAMarqueeText::kTickMs);
}

TEST(MarqueeMovedTextTimer, StopsWhileSwitchedOff)
{
    QWidget scene;
    scene.resize(800, 400);
    scene.show();
    auto* marquee = new TAMarqueeText(&scene);
    marquee->show();
    EXPECT_TRUE(marquee->TimerRunning());
    marquee->SetUserVisible(false);
    // Switching the marquee back to user-visible restarts the timer.
    EXPECT_FALSE(marquee->TimerRunning());   // nothing to show: no ticks either
    marquee->SetUserVisible(true);
    EXPECT_TRUE(marquee->TimerRunning());
}
