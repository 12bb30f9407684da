/*
 * Checks three colour helpers. ArgbFromPercent turns a percent and a TColor into an ARGB value.
 * RotateHue turns one colour's hue on a 0–255 circle. ApplyHue does the same across an image and
 * keeps each pixel's alpha.
 */
#include "graphics/GDIColor.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(ArgbFromPercent, AlphaIsTheIntegerShareOf255AndChannelsAreSwapped)
{
    struct Case { int percent; quint32 alpha; };
    // Alpha is 255 × percent / 100, truncated: 1 gives 2 (from 2.55), 99 gives 252, and 150 is
    // held at 255.
    for (const Case c : {Case{100, 255}, Case{50, 127}, Case{80, 204}, Case{0, 0},
                         Case{1, 2}, Case{99, 252}, Case{150, 255}}) {
        EXPECT_EQ(ArgbFromPercent(c.percent, 0) >> 24, c.alpha) << c.percent;
    }
    // 0x00BBGGRR in, 0xAARRGGBB out; a system colour's high byte is ignored.
    EXPECT_EQ(ArgbFromPercent(100, 0x00332211), 0xFF112233u);
    EXPECT_EQ(ArgbFromPercent(100, TColor(0x80332211)), 0xFF112233u);
}

TEST(RotateHue, ZeroHueAndGreysAreUnchangedAThirdTurnMakesRedGreen)
{
    struct Case { quint8 r, g, b, hue, er, eg, eb; };
    // On this scale 85 is a third of a turn (120°) and 170 two thirds. A grey has no hue, so it
    // stays put.
    const Case cases[] = {
        {200, 30, 90, 0, 200, 30, 90},     // hue 0
        {128, 128, 128, 85, 128, 128, 128}, // grey
        {255, 0, 0, 85, 0, 255, 0},         // red → green (120°)
        {0, 255, 0, 85, 0, 0, 255},         // green → blue
        {255, 0, 0, 170, 0, 0, 255},        // red → blue (240°)
    };
    for (const Case& c : cases) {
        quint8 r = c.r, g = c.g, b = c.b;
        RotateHue(r, g, b, c.hue);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
}

TEST(ApplyHue, TintsColourKeepsAlphaAndLeavesZeroHueAlone)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(1, 0, qRgba(90, 90, 90, 255));
    // The copy is the baseline. Hue 0 must leave the image equal to it.
    QImage untouched = image;
    ApplyHue(untouched, 0);
    EXPECT_EQ(untouched, image);

    ApplyHue(image, 85);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 255, 0, 128));
    // The grey pixel keeps its value at hue 85, and the red one keeps its alpha of 128.
    EXPECT_EQ(image.pixel(1, 0), qRgba(90, 90, 90, 255));
}

} // namespace
