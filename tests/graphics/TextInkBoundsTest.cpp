/*
 * Checks that TAFont::InkBounds holds every pixel DrawEffectText paints, over faces, sizes,
 * styles, alignments, layouts and effects, and that it is far tighter than PaintedBounds for plain
 * text but equal to PaintedBounds, grown by a pixel, for transformed text. Each InkCase becomes a
 * TAFont through rendererFor and a TFontData through makeFont. The text is drawn into kArea of a
 * blank image, and the painted pixels' bounds are compared with the bounds InkBounds predicts.
 */
#include "TestSupport.h"

#include "graphics/GDIFont.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// One drawing case; name also serves as the gtest case name through the generator below and
// through PrintTo.
struct InkCase {
    const char* name;
    QString text;
    const char* face;
    int points;
    quint8 style;
    int alignment;
    int layout;
    bool shadow;
    int outline;   // line size; 0 none
    bool gradient;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

// Leaves 40 and 30 pixels left and top and 60 and 50 right and bottom of the 520×260 image, so ink
// overhanging the area is still recorded by paintedBounds.
const QRectF kArea(40, 30, 420, 180);

// Only effects and placement go here; face, points, style and colour travel in the TFontData. The
// line size is set only when an outline is wanted.
TAFont rendererFor(const InkCase& c)
{
    TAFont f;
    f.SetAlignment(c.alignment);
    f.SetLayout(c.layout);
    f.Effect()->Shadow()->SetEnabled(c.shadow);
    f.Effect()->Outline()->SetEnabled(c.outline > 0);
    if (c.outline > 0)
        f.Effect()->Outline()->SetLineSize(c.outline);
    f.Effect()->Gradual()->SetEnabled(c.gradient);
    return f;
}

class InkBounds : public ::testing::TestWithParam<InkCase> {};

// Every painted pixel lies inside: a rolling frame that cleared less would leave bits
// of the last name on the screen.
TEST_P(InkBounds, HoldEveryPaintedPixel)
{
    const InkCase& c = GetParam();
    const TAFont f = rendererFor(c);
    const TFontData font = makeFont(QString::fromUtf8(c.face), c.points, MakeTColor(255, 240, 0), c.style);
    QImage image = blankImage(520, 260);
    {
        // Scoped so the painter ends before the image is scanned.
        QPainter p(&image);
        f.DrawEffectText(p, c.text, font, kArea.x(), kArea.y(), kArea.width(), kArea.height());
    }
    const QRect painted = paintedBounds(image);
    ASSERT_TRUE(painted.isValid());
    // Ink may be larger than the painted pixels, never smaller.
    const QRect ink = f.InkBounds(c.text, font, kArea);
    EXPECT_TRUE(ink.contains(painted)) << "ink " << ink.x() << ',' << ink.y() << ' ' << ink.width() << 'x'
                                       << ink.height() << " painted " << painted.x() << ',' << painted.y()
                                       << ' ' << painted.width() << 'x' << painted.height();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InkBounds,
    ::testing::Values(
        InkCase{"Digits", QStringLiteral("0000401"), "黑体", 36, 0, 2, 1, false, 0, false},
        InkCase{"DigitsShadowOutline", QStringLiteral("0000401"), "微软雅黑", 36, TFontData::Bold, 2, 1, true, 2, false},
        InkCase{"SixteenStamps", QStringLiteral("8888888"), "黑体", 40, 0, 0, 0, true, 5, false},
        InkCase{"ChineseName", QStringLiteral("张三丰"), "宋体", 40, 0, 1, 2, true, 2, true},
        InkCase{"AccentsAndDescenders", QStringLiteral("ÅÉgjpqy|Wj"), "Arial", 40, TFontData::Italic, 2, 1, false, 2, false},
        InkCase{"MadeUpBoldItalic", QStringLiteral("李四 0123"), "宋体", 44, TFontData::Bold | TFontData::Italic, 2, 1, true, 0, false},
        InkCase{"TwoLines", QStringLiteral("第一行\nSecond"), "黑体", 30, 0, 2, 1, false, 2, false},
        InkCase{"SmallAliased", QStringLiteral("0123456"), "宋体", 9, 0, 0, 0, true, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain rolling names need far less than the box that allows for any overhang: the area
// a frame repaints per name.
TEST(InkBoundsArea, RollingNamesNeedAboutHalfThePaintedBox)
{
    // The same settings as the DigitsShadowOutline case.
    const InkCase c{"", QStringLiteral("0000401"), "微软雅黑", 36, TFontData::Bold, 2, 1, true, 2, false};
    const TAFont f = rendererFor(c);
    const TFontData font = makeFont(QString::fromUtf8(c.face), c.points, MakeTColor(255, 240, 0), c.style);
    const QRect ink = f.InkBounds(c.text, font, kArea);
    const QRect box = f.PaintedBounds(c.text, font, kArea.x(), kArea.y(), kArea.width(), kArea.height())
                          .toAlignedRect();
    // Ink area must stay under 60% of the box: a 300×100 box allows at most 18000 square pixels.
    EXPECT_LT(qint64(ink.width()) * ink.height(), qint64(box.width()) * box.height() * 6 / 10);
}

// Turned, mirrored, stroked and vertical text keep the generous box.
TEST(InkBoundsArea, TransformedTextKeepsThePaintedBox)
{
    const TFontData font = makeFont(QStringLiteral("黑体"), 36, MakeTColor(255, 255, 255), 0);
    const auto box = [&](const TAFont& f) {
        // The expected box is PaintedBounds rounded out to whole pixels and grown by one pixel on
        // each side.
        return f.PaintedBounds(QStringLiteral("0401"), font, kArea.x(), kArea.y(), kArea.width(), kArea.height())
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    };
    TAFont turned;
    turned.Effect()->SetAngle(30);
    TAFont mirrored;
    mirrored.Effect()->SetHorzMirror(true);
    TAFont hollow;
    hollow.Effect()->Outline()->SetEnabled(true);
    hollow.Effect()->Outline()->SetHollow(true);
    TAFont vertical;
    vertical.SetFormatFlags(TAFont::DirectionVertical);
    for (const TAFont* f : {&turned, &mirrored, &hollow, &vertical})
        EXPECT_EQ(f->InkBounds(QStringLiteral("0401"), font, kArea), box(*f));
    // Empty text gives a null rectangle even when turned.
    EXPECT_EQ(turned.InkBounds(QString(), font, kArea), QRect());
}

} // namespace
