/*
 * Draws effect text with TAFont::DrawEffectText onto blank images and checks the pixels by painted
 * bounds, colour counts and mirrored comparisons. The helpers fix the face and colour, draw into a
 * rectangle the size of the image, and measure the share of clearly different opacity. The tests
 * cover measuring, transparency with a shadow, solid and hollow outlines, mirrors and rotation,
 * gradient styles, the small-size anti-aliasing cut-off, alignment and vertical text.
 */
#include "TestSupport.h"

#include "graphics/GDIFont.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Reference colours for near() comparisons against drawn pixels.
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

TFontData font(int points, TColor color = MakeTColor(255, 255, 255), quint8 style = 0)
{
    return makeFont(QStringLiteral("黑体"), points, color, style);
}

QImage draw(const TAFont& f, const QString& text, const TFontData& fd, QSize size = {400, 200})
{
    // The text rectangle is the whole image from (0, 0), so centred text centres on the image.
    QImage image = blankImage(size.width(), size.height());
    QPainter p(&image);
    f.DrawEffectText(p, text, fd, 0, 0, size.width(), size.height());
    return image;
}

// Share of the painted pixels whose opacity differs clearly between the two images.
double differingPixels(const QImage& a, const QImage& b)
{
    int painted = 0, differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int pa = qAlpha(a.pixel(x, y)), pb = qAlpha(b.pixel(x, y));
            // Only pixels painted in either image count. A gap of more than 96 in alpha ignores
            // soft edges. For example, 3 differing out of 100 painted gives 0.03; two blank images
            // give 0.
            if (pa || pb) {
                ++painted;
                if (std::abs(pa - pb) > 96)
                    ++differing;
            }
        }
    return painted ? double(differing) / painted : 0.0;
}

// Alignment 2 and layout 1 centre both ways, as AlignmentAndLayoutPlaceTheText shows.
TAFont centred()
{
    TAFont f;
    f.SetAlignment(2);
    f.SetLayout(1);
    return f;
}

TEST(EffectText, EmptyTextDrawsNothingAndMeasuresOnePixelPlusMargins)
{
    TAFont f = centred();
    EXPECT_EQ(paintedBounds(draw(f, QString(), font(40))), QRect());
    EXPECT_EQ(f.MeasureText(QString(), font(40)), QSize(1, 1));
    f.Effect()->Shadow()->SetEnabled(true);      // offsets 4, 3
    // The shadow adds its full x offset of 4 to the width but only 2 to the height. The outline
    // then adds 2 to each.
    EXPECT_EQ(f.MeasureText(QString(), font(40)), QSize(1 + 4, 1 + 2));
    f.Effect()->Outline()->SetEnabled(true);
    EXPECT_EQ(f.MeasureText(QString(), font(40)), QSize(1 + 4 + 2, 1 + 2 + 2));
}

TEST(EffectText, MeasuredSizeHoldsTheDrawnText)
{
    TAFont f;
    // Left and top placement starts the text at the image's origin, so the measured size can be
    // compared with painted pixel coordinates.
    f.SetAlignment(0);
    f.SetLayout(0);
    const QString text = QStringLiteral("中奖号码 0123");
    const QSize size = f.MeasureText(text, font(30));
    const QRect painted = paintedBounds(draw(f, text, font(30), {600, 200}));
    ASSERT_TRUE(painted.isValid());
    // Drawn 2 pixels lower than the rectangle's top; the box covers the glyphs.
    EXPECT_LE(painted.right(), size.width());
    EXPECT_LE(painted.bottom(), size.height() + 2);
    EXPECT_GT(size.width(), painted.width());
    EXPECT_EQ(f.MeasureWidth(text, font(30)), size.width());
    EXPECT_EQ(f.MeasureHeight(text, font(30)), size.height());
    // Two lines are about twice as high as one.
    const QSize twoLines = f.MeasureText(text + QStringLiteral("\n") + text, font(30));
    // Within 2 pixels; line spacing need not be exactly double.
    EXPECT_NEAR(twoLines.height(), 2 * size.height(), 2);
    EXPECT_EQ(twoLines.width(), size.width());
}

TEST(EffectText, TransparentTextLeavesOnlyItsShadow)
{
    TAFont f = centred();
    // Alpha 0 hides the fill entirely, not just fades it.
    f.Effect()->SetAlpha(0);
    EXPECT_EQ(paintedBounds(draw(f, QStringLiteral("888"), font(60))), QRect());

    f.Effect()->Shadow()->SetEnabled(true);
    f.Effect()->Shadow()->SetColor(MakeTColor(0, 0, 255));
    f.Effect()->Shadow()->SetAlpha(100);
    const QImage image = draw(f, QStringLiteral("888"), font(60));
    // The shadow has an alpha of its own, so it still draws fully opaque in pure blue.
    EXPECT_GT(countPixels(image, [](QColor c) { return c.alpha() == 255 && near(c, kBlue, 0); }),
              200);
    // Nothing of the white text shows, not even blended over the shadow.
    EXPECT_EQ(countPixels(image, [](QColor c) { return c.alpha() > 0 && c.red() > 0; }), 0);

    // With the text opaque, the shadow peeks out 4 right and 3 down.
    f.Effect()->SetAlpha(100);
    const QImage both = draw(f, QStringLiteral("888"), font(60));
    const QRect white = paintedBounds(draw(centred(), QStringLiteral("888"), font(60)));
    // The shadow extends the fill's bounds by exactly its offset.
    EXPECT_EQ(paintedBounds(both), white.adjusted(0, 0, 4, 3));
}

TEST(EffectText, HollowOutlineStrokesOnlyTheGlyphEdges)
{
    TAFont f = centred();
    f.Effect()->Outline()->SetEnabled(true);
    f.Effect()->Outline()->SetColor(MakeTColor(255, 0, 0));
    f.Effect()->Outline()->SetLineSize(2);
    const TFontData big = font(120, MakeTColor(255, 255, 255), TFontData::Bold);

    // A full block: its middle is far from every edge.
    const QString block = QString(QChar(0x2588));
    const QImage filled = draw(f, block, big, {300, 300});
    const QRect box = paintedBounds(filled);
    ASSERT_TRUE(box.isValid());
    const QPoint middle = box.center();
    EXPECT_TRUE(near(filled.pixelColor(middle), kWhite, 0));
    EXPECT_TRUE(near(filled.pixelColor(box.left(), middle.y()), kRed, 60));

    f.Effect()->Outline()->SetHollow(true);
    const QImage hollow = draw(f, block, big, {300, 300});
    // Hollow keeps the same bounds and only clears the inside.
    EXPECT_EQ(paintedBounds(hollow), box);
    EXPECT_EQ(qAlpha(hollow.pixel(middle)), 0);
    EXPECT_TRUE(near(hollow.pixelColor(box.left() + 1, middle.y()), kRed, 60));
    // White fill has green 255 and the red outline has none, so no pixel may exceed 100 in green.
    EXPECT_EQ(countPixels(hollow, [](QColor c) { return c.alpha() > 0 && c.green() > 100; }), 0);

    // Hollow with a gradient: the outline itself runs from start to end colour.
    f.Effect()->Gradual()->SetEnabled(true);
    f.Effect()->Gradual()->SetStartColor(MakeTColor(255, 0, 0));
    f.Effect()->Gradual()->SetEndColor(MakeTColor(0, 0, 255));
    const QImage graded = draw(f, block, big, {300, 300});
    EXPECT_EQ(qAlpha(graded.pixel(middle)), 0);
    const QColor left = graded.pixelColor(box.left() + 1, middle.y());
    const QColor right = graded.pixelColor(box.right() - 1, middle.y());
    EXPECT_GT(left.red(), left.blue());
    EXPECT_GT(right.blue(), right.red());
}

TEST(EffectText, BothMirrorsAreAHalfTurnAboutTheRectangleCentre)
{
    TAFont mirrored = centred();
    mirrored.Effect()->SetHorzMirror(true);
    mirrored.Effect()->SetVertMirror(true);
    TAFont turned = centred();
    turned.Effect()->SetAngle(180);
    const QString text = QStringLiteral("抽奖 7");
    const QImage a = draw(mirrored, text, font(48));
    const QImage b = draw(turned, text, font(48));
    // Both mirrors must match a 180° turn exactly, pixel for pixel.
    EXPECT_EQ(a, b);

    // And it is the upright text turned over: the 2-pixel drop becomes a 2-pixel lift.
    const QImage upright = draw(centred(), text, font(48));
    const QRect up = paintedBounds(upright);
    const QRect down = paintedBounds(a);
    // (Transformed glyphs rasterise a little differently, hence the small tolerances.)
    const QRect expected(400 - 1 - up.right(), 200 - 1 - up.bottom(), up.width(), up.height());
    EXPECT_LE((down.topLeft() - expected.topLeft()).manhattanLength(), 2);
    EXPECT_LE((down.bottomRight() - expected.bottomRight()).manhattanLength(), 2);
    EXPECT_LT(differingPixels(a, upright.mirrored(true, true)), 0.02);
}

TEST(EffectText, OnlyOneMirrorFlipsOneAxis)
{
    TAFont horz = centred();
    horz.Effect()->SetHorzMirror(true);
    // "L" has no mirror symmetry, so a flip must change more than 10% of its pixels.
    const QString text = QStringLiteral("L");
    const QImage upright = draw(centred(), text, font(60), {200, 200});
    const QImage flipped = draw(horz, text, font(60), {200, 200});
    EXPECT_LT(differingPixels(flipped, upright.mirrored(true, false)), 0.02);
    EXPECT_GT(differingPixels(flipped, upright), 0.1);
}

TEST(EffectText, QuarterTurnStandsAWideTextUpright)
{
    TAFont f = centred();
    f.Effect()->SetAngle(90);
    const QRect r = paintedBounds(draw(f, QStringLiteral("12345678"), font(30), {400, 400}));
    ASSERT_TRUE(r.isValid());
    // Eight digits lie wide when upright; a quarter turn makes the box more than twice as tall as
    // it is wide.
    EXPECT_GT(r.height(), 2 * r.width());
}

// The colour letters are S for the start colour and E for the end colour; '-' leaves the middle
// unchecked.
struct GradientCase {
    Vcl::TGradualStyle style;
    bool reverse;
    // Which colour to expect at the left, middle and right (or top, middle, bottom).
    char first, middle, last;
    bool vertical;
};

class TextGradient : public ::testing::TestWithParam<GradientCase> {};

TEST_P(TextGradient, RunsInItsDirection)
{
    const GradientCase c = GetParam();
    TAFont f = centred();
    f.Effect()->Gradual()->SetEnabled(true);
    f.Effect()->Gradual()->SetStyle(c.style);
    f.Effect()->Gradual()->SetReverse(c.reverse);
    f.Effect()->Gradual()->SetStartColor(MakeTColor(255, 0, 0));
    f.Effect()->Gradual()->SetEndColor(MakeTColor(0, 255, 0));
    const QString blocks = QString(4, QChar(0x2588));
    const QImage image = draw(f, blocks, font(60), {500, 200});
    const QRect box = paintedBounds(image);
    ASSERT_TRUE(box.isValid());
    // Samples along the box's centre line at a fraction t of its length. For example, a width of
    // 301 at t = 0.5 lands at left + 150. The values 0.03 and 0.97 keep the samples off the soft
    // edges.
    auto colourAt = [&](double t) {
        const QPoint p = c.vertical ? QPoint(box.center().x(), box.top() + int(t * (box.height() - 1)))
                                    : QPoint(box.left() + int(t * (box.width() - 1)), box.center().y());
        return image.pixelColor(p);
    };
    // The expected channel must lead the other by more than 100: red for start, green for end.
    auto expectColour = [](QColor actual, char which) {
        if (which == 'S')
            EXPECT_GT(actual.red(), actual.green() + 100) << actual.name().toStdString();
        else
            EXPECT_GT(actual.green(), actual.red() + 100) << actual.name().toStdString();
    };
    expectColour(colourAt(0.03), c.first);
    if (c.middle != '-')
        expectColour(colourAt(0.5), c.middle);
    expectColour(colourAt(0.97), c.last);
}

// Reverse swaps the ends. The centre styles put the start colour at both edges and the end colour
// in the middle. Radial is expected to run left to right like horizontal.
INSTANTIATE_TEST_SUITE_P(
    Styles, TextGradient,
    ::testing::Values(GradientCase{Vcl::gsHorizontal, false, 'S', '-', 'E', false},
                      GradientCase{Vcl::gsHorizontal, true, 'E', '-', 'S', false},
                      GradientCase{Vcl::gsVertical, false, 'S', '-', 'E', true},
                      GradientCase{Vcl::gsHorCenter, false, 'S', 'E', 'S', false},
                      GradientCase{Vcl::gsVerCenter, false, 'S', 'E', 'S', true},
                      GradientCase{Vcl::gsRadial, false, 'S', '-', 'E', false}));

TEST(TextGradient, DiagonalsRunCornerToCorner)
{
    for (const auto style : {Vcl::gsLeftDiagonal, Vcl::gsRightDiagonal}) {
        TAFont f = centred();
        f.Effect()->Gradual()->SetEnabled(true);
        f.Effect()->Gradual()->SetStyle(style);
        f.Effect()->Gradual()->SetStartColor(MakeTColor(255, 0, 0));
        f.Effect()->Gradual()->SetEndColor(MakeTColor(0, 255, 0));
        const QImage image = draw(f, QString(3, QChar(0x2588)), font(60), {500, 200});
        // The box is shrunk 2 pixels on each side so that the corners sampled lie inside the
        // glyphs.
        const QRect b = paintedBounds(image).adjusted(2, 2, -2, -2);
        const QColor tl = image.pixelColor(b.topLeft()), br = image.pixelColor(b.bottomRight());
        const QColor tr = image.pixelColor(b.topRight()), bl = image.pixelColor(b.bottomLeft());
        // Left diagonal runs from the top-left corner to the bottom-right; right diagonal runs
        // from the top-right corner to the bottom-left.
        if (style == Vcl::gsLeftDiagonal) {
            EXPECT_GT(tl.red(), tl.green() + 100);
            EXPECT_GT(br.green(), br.red() + 100);
        } else {
            EXPECT_GT(tr.red(), tr.green() + 100);
            EXPECT_GT(bl.green(), bl.red() + 100);
        }
    }
}

TEST(EffectText, SmallFontsDrawWithoutAntiAliasing)
{
    auto partialPixels = [](int points) {
        TAFont f = centred();
        const QImage image = draw(f, QStringLiteral("抽奖 0123 ABC"), font(points));
        // Counts partly opaque pixels, which only anti-aliasing produces here.
        return countPixels(image, [](QColor c) { return c.alpha() > 0 && c.alpha() < 255; });
    };
    EXPECT_EQ(partialPixels(10), 0);
    EXPECT_GT(partialPixels(11), 0);
}

TEST(EffectText, AlignmentAndLayoutPlaceTheText)
{
    struct Case { int alignment, layout; };
    // The three combinations are left and top, right and bottom, and centre.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}}) {
        TAFont f;
        f.SetAlignment(c.alignment);
        f.SetLayout(c.layout);
        const QRect r = paintedBounds(draw(f, QStringLiteral("88"), font(20), {400, 200}));
        ASSERT_TRUE(r.isValid());
        if (c.alignment == 0) {
            EXPECT_LT(r.left(), 20);
        } else if (c.alignment == 1) {
            EXPECT_GT(r.right(), 380);
        } else {
            EXPECT_NEAR(r.center().x(), 200, 3);
        }
        if (c.layout == 0) {
            EXPECT_LT(r.top(), 20);
        } else if (c.layout == 2) {
            EXPECT_GT(r.bottom(), 180);
        } else {
            // 102 is the image centre (200 / 2) plus the 2-pixel drop.
            EXPECT_NEAR(r.center().y(), 102, 6);
        }
    }
}

TEST(EffectText, VerticalTextStacksCharactersInAColumn)
{
    TAFont f = centred();
    // With vertical direction, the four characters stack, so both the measured and the drawn
    // height exceed three times the width.
    f.SetFormatFlags(TAFont::DirectionVertical);
    const QString text = QStringLiteral("五福临门");
    const QSize size = f.MeasureText(text, font(30));
    EXPECT_GT(size.height(), 3 * size.width());
    const QRect r = paintedBounds(draw(f, text, font(30), {200, 400}));
    EXPECT_GT(r.height(), 3 * r.width());
}

} // namespace
