/*
 * Tests the marquee's strip geometry and its Scroller without any widget. MakeStripGeometry places
 * the measured text between two blank margins, each one view long, and MaxStep bounds the step for
 * each roll mode. ScrollRun prepares a Scroller at time zero and then ticks it with a clock that
 * moves 10 ms per tick, so pauses given in seconds become whole tick counts. The tests follow the
 * offset through shifting, re-entry, bouncing and paging, and check how InkSpan finds the painted
 * extent of a strip.
 */
#include "graphics/MarqueeScroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Marquee;

namespace {

// Steps a scroller with a clock that moves 10 ms per tick, as the marquee's timer does.
struct ScrollRun {
    StripGeometry geometry;
    TRollMode mode;
    Scroller scroller;
    qint64 now = 0;

    // A 300×60 control with a 4-pixel border has a 292×52 view. Preparing with the pending flag
    // true at now = 0 puts the offset at the text's start.
    ScrollRun(TRollMode m, QSize measured, QSize control = {300, 60}, int border = 4)
        : geometry(MakeStripGeometry(m, control, border, measured)), mode(m)
    {
        scroller.Prepare(geometry, mode, true, now);
    }
    // The clock moves before Advance, so the first tick sees 10 ms. pageInterval is in seconds, so
    // 3 gives 3000 ms, that is 300 ticks.
    void tick(int step = 1, int pageInterval = 3, bool verticalText = false)
    {
        now += 10;
        scroller.Advance(mode, step, verticalText, pageInterval, now);
    }
};

} // namespace

TEST(MarqueeStrip, GeometryOfBothDirections)
{
    // The view is 300 − 2×4 = 292 by 60 − 2×4 = 52. The text keeps its measured width of 200 but
    // takes the view's height, and the strip is 200 + 2×292 = 784 wide.
    const StripGeometry h = MakeStripGeometry(rdShiftLeft, {300, 60}, 4, {200, 30});
    EXPECT_TRUE(h.horizontal);
    EXPECT_EQ(h.visibleWidth, 292);
    EXPECT_EQ(h.visibleHeight, 52);
    EXPECT_EQ(h.textWidth, 200);
    EXPECT_EQ(h.textHeight, 52);
    EXPECT_EQ(h.stripSize, QSize(200 + 2 * 292, 52));   // 784 wide
    EXPECT_EQ(h.textRect, QRect(292, 0, 200, 52));

    // Vertical modes swap the roles: the text takes the view width 292 whatever its measured width
    // of 120, and the margins are one view height of 52 above and below it.
    const StripGeometry v = MakeStripGeometry(rdUpDown, {300, 60}, 4, {120, 500});
    EXPECT_FALSE(v.horizontal);
    EXPECT_EQ(v.textWidth, 292);
    EXPECT_EQ(v.textHeight, 500);
    EXPECT_EQ(v.stripSize, QSize(292, 500 + 2 * 52));
    EXPECT_EQ(v.textRect, QRect(0, 52, 292, 500));
    EXPECT_EQ(v.visibleLength(), 52);
    EXPECT_EQ(v.stripLength(), 604);
}

TEST(MarqueeStrip, StepLimitsByMode)
{
    // Shift-left is limited by the control width and both upward modes by its height.
    // Sub-page-left is limited to 20, and both bounce modes to 255 whatever the size.
    const QSize control(300, 60);
    EXPECT_EQ(MaxStep(rdShiftLeft, control), 300);
    EXPECT_EQ(MaxStep(rdShiftUpward, control), 60);
    EXPECT_EQ(MaxStep(rdSubPageUpward, control), 60);
    EXPECT_EQ(MaxStep(rdSubPageLeft, control), 20);
    EXPECT_EQ(MaxStep(rdLeftRight, control), 255);
    EXPECT_EQ(MaxStep(rdUpDown, control), 255);
}

TEST(MarqueeScroll, ShiftLeftStartsAtTheTextAndReentersFromTheRight)
{
    // The offset 292 is one whole left margin. 199 ticks reach 491, and the 200th would reach 200
    // + 292 = 492, so it wraps to 0.
    ScrollRun run(rdShiftLeft, {200, 30});
    EXPECT_EQ(run.scroller.Offset(), 292);   // text at the view's left edge
    for (int i = 0; i < 199; ++i)
        run.tick();
    EXPECT_EQ(run.scroller.Offset(), 491);
    run.tick();                               // reaches 492 = text + view
    EXPECT_EQ(run.scroller.Offset(), 0);      // empty view, the text enters again
    // After the wrap the step counts from 0 and carries no overshoot from the previous pass.
    run.tick(7);
    EXPECT_EQ(run.scroller.Offset(), 7);
}

TEST(MarqueeScroll, ShiftUpwardUsesHeights)
{
    // Here the measured height of 150 is the travel length, so the start is at 52 and the wrap
    // comes at 52 + 150 = 202.
    ScrollRun run(rdShiftUpward, {292, 150});
    EXPECT_EQ(run.scroller.Offset(), 52);
    for (int i = 0; i < 149; ++i)
        run.tick();
    EXPECT_EQ(run.scroller.Offset(), 201);
    run.tick();
    EXPECT_EQ(run.scroller.Offset(), 0);
}

TEST(MarqueeScroll, PreparingAgainKeepsThePositionUnlessTheSizeChanged)
{
    // Five pixels in, the offset is 297.
    ScrollRun run(rdShiftLeft, {200, 30});
    run.tick(5);
    const StripGeometry same = MakeStripGeometry(rdShiftLeft, {300, 60}, 4, {200, 30});
    run.scroller.Prepare(same, rdShiftLeft, true, run.now);
    EXPECT_EQ(run.scroller.Offset(), 297);
    const StripGeometry longer = MakeStripGeometry(rdShiftLeft, {300, 60}, 4, {400, 30});
    run.scroller.Prepare(longer, rdShiftLeft, false, run.now);   // nothing pending
    EXPECT_EQ(run.scroller.Offset(), 297);
    // The last Prepare, even though nothing was pending, had the 400-wide text. This call
    // therefore sees a changed size and resets to the text's start at 292.
    run.scroller.Prepare(same, rdShiftLeft, true, run.now);
    EXPECT_EQ(run.scroller.Offset(), 292);
}

TEST(MarqueeScroll, BounceSwingsBetweenTheEndsWithPauses)
{
    // A 100-wide text in a 292 view swings between offsets 100 and 292. Sixty seconds of 10-ms
    // ticks cover several cycles of 3000 + 1930 = 4930 ms each.
    ScrollRun run(rdLeftRight, {100, 30});
    int lowest = 1000, highest = 0;
    std::vector<qint64> pauseStarts;
    bool wasPausing = false;
    while (run.now < 60'000) {
        run.tick(1, 3);
        lowest = std::min(lowest, run.scroller.Offset());
        highest = std::max(highest, run.scroller.Offset());
        if (run.scroller.Pausing() && !wasPausing)
            pauseStarts.push_back(run.now);
        wasPausing = run.scroller.Pausing();
    }
    EXPECT_EQ(lowest, 100);
    EXPECT_EQ(highest, 292);
    // First turn at once at the start; then a pause of 3 s (its last tick ends it), 193
    // ticks of travel from one end past the other, and the next turn.
    ASSERT_GE(pauseStarts.size(), 3u);
    // The first tick, at 10 ms, already starts a pause.
    EXPECT_EQ(pauseStarts[0], 10);
    EXPECT_EQ(pauseStarts[1] - pauseStarts[0], 3000 + 193 * 10);
    EXPECT_EQ(pauseStarts[2] - pauseStarts[1], pauseStarts[1] - pauseStarts[0]);
}

TEST(MarqueeScroll, BounceOfALongTextShowsItsStartAndEnd)
{
    // When the text is longer than the view, the range instead runs from the view length 52 to the
    // text length 400.
    ScrollRun run(rdUpDown, {292, 400});
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 20'000; ++i) {
        run.tick(40, 1);   // a long step turns exactly at the ends
        lowest = std::min(lowest, run.scroller.Offset());
        highest = std::max(highest, run.scroller.Offset());
    }
    EXPECT_EQ(lowest, 52);
    EXPECT_EQ(highest, 400);
}

TEST(MarqueeScroll, PagesStopOnWholeViewsWithoutDrift)
{
    // Text of 1000 pixels in a 292-pixel view, PageInterval 90: stops at every whole
    // view up to text + 0.6 view, through several rounds.
    ScrollRun run(rdSubPageLeft, {1000, 30});
    std::vector<int> stops;
    std::vector<qint64> pauses;
    qint64 pauseStart = 0;
    bool wasPausing = false;
    // Ten stops cover two and a half rounds, which checks that the stops do not drift from one
    // round to the next.
    while (stops.size() < 10) {
        run.tick(1, 90);
        const bool pausing = run.scroller.Pausing();
        if (pausing && !wasPausing) {
            stops.push_back(run.scroller.Offset());
            pauseStart = run.now;
        }
        if (!pausing && wasPausing)
            pauses.push_back(run.now - pauseStart);
        wasPausing = pausing;
    }
    EXPECT_EQ(stops, (std::vector<int>{292, 584, 876, 1168, 292, 584, 876, 1168, 292, 584}));
    for (qint64 p : pauses)
        EXPECT_EQ(p, 90'000);   // the first tick at 90 whole seconds ends the pause
}

TEST(MarqueeScroll, PageModesMoveFiveStepsAlongTheText)
{
    ScrollRun run(rdSubPageLeft, {1000, 30});
    run.tick(1, 1);                       // pause at the first page
    run.now += 1000;
    // At 1020 ms the one-second pause that began at 10 ms ends. This tick leaves the offset at
    // 292, or the next check would be off by 5.
    run.tick(1, 1);                       // the pause ends
    run.tick(2, 1);
    EXPECT_EQ(run.scroller.Offset(), 292 + 10);   // horizontal text: 5 × step
    run.tick(2, 1, true);
    EXPECT_EQ(run.scroller.Offset(), 292 + 12);   // vertical text: the step itself

    ScrollRun up(rdSubPageUpward, {292, 300});
    up.tick(1, 1);
    up.now += 1000;
    up.tick(1, 1);
    up.tick(2, 1);
    EXPECT_EQ(up.scroller.Offset(), 52 + 2);      // horizontal text moving up: the step
    // Upward pages reverse the rule: vertical text moves 5 × 2 = 10, from 54 to 64.
    up.tick(2, 1, true);
    EXPECT_EQ(up.scroller.Offset(), 52 + 12);
}

TEST(MarqueeStrip, InkSpanFindsTheTextAlongTheTravel)
{
    // InkSpan returns a half-open span [first, last + 1) of the columns (true) or rows (false)
    // that hold any pixel with nonzero alpha. A fully transparent strip gives (0, 0), and pixels
    // on the very edges give the full 40 or 10.
    QImage strip(40, 10, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    EXPECT_EQ(InkSpan(strip, true), std::make_pair(0, 0));
    EXPECT_EQ(InkSpan(strip, false), std::make_pair(0, 0));
    strip.setPixel(12, 3, qRgba(0, 0, 0, 1));   // faint pixels count
    strip.setPixel(30, 9, qRgba(200, 0, 0, 255));
    strip.setPixel(5, 0, qRgba(0, 0, 0, 0));
    EXPECT_EQ(InkSpan(strip, true), std::make_pair(12, 31));
    EXPECT_EQ(InkSpan(strip, false), std::make_pair(3, 10));
    strip.setPixel(0, 9, qRgba(0, 10, 0, 10));
    strip.setPixel(39, 0, qRgba(0, 10, 0, 10));
    EXPECT_EQ(InkSpan(strip, true), std::make_pair(0, 40));
    EXPECT_EQ(InkSpan(strip, false), std::make_pair(0, 10));
}
