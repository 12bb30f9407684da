/*
 * Checks the track bar's hint text for each hint kind, and that the tooltip follows changes of
 * value and range.
 */
#include "access/EhTrackBar.h"

#include <gtest/gtest.h>

TEST(EhTrackBar, HintShowsValuePercentOrTime)
{
    using T = TEhTrackBar;
    // Percent is the position's share of the range: 0 in -128..128 is 128/256 = 50%, and 1 in 0..3
    // shows 33%.
    const struct {
        T::THintType type;
        int position, minimum, maximum;
        const char* expected;
    } cases[] = {
        {T::htValue, -64, -128, 128, "-64"},
        {T::htPercent, 35, 0, 100, "35%"},
        {T::htPercent, 0, -128, 128, "50%"},
        {T::htPercent, 1, 0, 3, "33%"},
        {T::htPercent, 5, 5, 5, "0%"},                 // an empty range does not divide by zero
        {T::hsTime, 61500, 0, 600000, "1分钟1秒"},
        {T::hsTime, 60000, 0, 600000, "1分钟"},
        {T::hsTime, 59999, 0, 600000, "59秒"},
        {T::hsTime, 1000, 0, 600000, "1秒"},
        {T::hsTime, 500, 0, 600000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(T::hintText(c.type, c.position, c.minimum, c.maximum), QString::fromUtf8(c.expected))
            << int(c.type) << " at " << c.position;
}

TEST(EhTrackBar, EveryPositionChangeRebuildsTheHint)
{
    TEhTrackBar bar;
    EXPECT_EQ(bar.HintType(), TEhTrackBar::htValue);
    bar.setRange(-128, 128);
    bar.setHintType(TEhTrackBar::htPercent);
    bar.setValue(64);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("75%"));
    // Shrinking the range to one value moves the value onto it and rebuilds the tooltip; before
    // that, 64 in -128..128 was 192/256 = 75%.
    bar.setRange(7, 7);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("0%"));
}
