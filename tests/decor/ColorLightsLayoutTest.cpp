#include "graphics/ColorLightsGlow.h"
#include "graphics/ColorLightsLayout.h"
#include "graphics/ColorLightsShapes.h"

#include <gtest/gtest.h>

#include <array>

using namespace Lights;

namespace {

// Pattern values of every deterministic mode on a grid of 3 rows and 4 columns, worked
// out by hand from the definitions (C / 2 = 2, R / 2 = 1).
struct PatternCase {
    TTransformMode mode;
    std::array<std::array<int, 4>, 3> values;
};

const PatternCase kPatterns[] = {
    {tmLeftRight, {{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}}}},
    {tmTopBottom, {{{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}}}},
    {tmLeftDiagonal, {{{0, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 5}}}},
    {tmRightDiagonal, {{{4, 3, 2, 1}, {5, 4, 3, 2}, {6, 5, 4, 3}}}},
    {tmLeftRightMid, {{{0, 1, 1, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}}}},
    {tmTopBottomMid, {{{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}}}},
    {tmLeftDiagMid, {{{0, 1, 2, 1}, {1, 2, 3, 2}, {2, 3, 4, 3}}}},
    {tmRightDiagMid, {{{4, 3, 2, 3}, {5, 4, 3, 4}, {6, 5, 4, 5}}}},
    {tmAroundMid, {{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}}}},
    {tmDiagonalMid, {{{0, 1, 1, 0}, {1, 2, 2, 1}, {0, 1, 1, 0}}}},
};

} // namespace

TEST(LightPattern, EveryModeOnASmallGrid)
{
    for (const PatternCase& c : kPatterns)
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(PatternValue(c.mode, r, s, 3, 4), c.values[r][s])
                    << "mode " << c.mode << " cell " << r << "," << s;
}

TEST(LightLayout, EffectiveColumnsFitTheTextWithinTheCap)
{
    EXPECT_EQ(EffectiveCols(lsStaticText, 3, 2, 10), 5);    // 10 characters on 2 rows
    EXPECT_EQ(EffectiveCols(lsStaticText, 4, 4, 4), 4);     // fits already
    EXPECT_EQ(EffectiveCols(lsDynamicText, 3, 2, 10), 3);   // only static text widens
    EXPECT_EQ(EffectiveCols(lsCircular, 3, 2, 10), 3);
    // Thousands of characters never make more than 1000 lights.
    EXPECT_EQ(EffectiveCols(lsStaticText, 4, 10, 5000), 100);
    EXPECT_LE(EffectiveCols(lsStaticText, 1, 3, 100000) * 3, kMaxLights);
}

TEST(LightLayout, CellRectangles)
{
    // 120 × 120, border 4, 4 × 4, spacing 5: pitch 28, cell 23 × 23.
    const QRectF first = CellRect(0, 0, 4, 4, 120, 120, 4, 5, 5);
    EXPECT_DOUBLE_EQ(first.x(), 6.5);
    EXPECT_DOUBLE_EQ(first.y(), 6.5);
    EXPECT_DOUBLE_EQ(first.width(), 23);
    EXPECT_DOUBLE_EQ(first.height(), 23);
    const QRectF last = CellRect(3, 2, 4, 4, 120, 120, 4, 5, 5);
    EXPECT_DOUBLE_EQ(last.x(), 2 * 28 + 6.5);
    EXPECT_DOUBLE_EQ(last.y(), 3 * 28 + 6.5);
    // Spacing wider than the pitch keeps a positive size.
    EXPECT_DOUBLE_EQ(CellRect(0, 0, 1, 1, 20, 20, 0, 30, 30).width(), 10);
}

TEST(LightLayout, CharactersOfStaticAndDynamicText)
{
    // Static text repeats when the grid holds it twice: 4 × 4 with four characters.
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(CharNumber(lsStaticText, r, s, 4, 4, 4, 4, 0), s + 1);
    // Not twice: the text shows once, the rest stays empty.
    EXPECT_EQ(CharNumber(lsStaticText, 0, 2, 3, 3, 2, 4, 0), 3);
    EXPECT_EQ(CharNumber(lsStaticText, 1, 1, 3, 3, 2, 4, 0), 0);
    // Dynamic text runs by the index and re-enters from the end of the grid.
    EXPECT_EQ(CharNumber(lsDynamicText, 0, 0, 4, 4, 4, 4, 2), 3);
    EXPECT_EQ(CharNumber(lsDynamicText, 0, 0, 4, 4, 4, 4, 3), 4);
    EXPECT_EQ(WrapCharIndex(4, 4, 4, 4), -16);
    EXPECT_EQ(WrapCharIndex(3, 4, 4, 4), 3);
    EXPECT_EQ(CharNumber(lsDynamicText, 3, 3, 4, 4, 4, 4, -15), 1);   // last cell
    EXPECT_EQ(CharNumber(lsDynamicText, 0, 0, 4, 4, 4, 4, -15), 0);
    EXPECT_EQ(CharNumber(lsStaticText, 0, 0, 4, 4, 4, 0, 0), 0);       // no text
}

TEST(LightGlow, StopsFollowBrightness)
{
    const GlowColors glow = MakeGlow(0x0000FF /* red */, 0xFFFFFF, 100, 30);
    EXPECT_DOUBLE_EQ(glow.corePos, 0.7);
    EXPECT_EQ(GlowColorAt(glow, 0).alpha(), 0);
    const QColor core = GlowColorAt(glow, 0.7);
    EXPECT_EQ(core, QColor(255, 0, 0, 255));
    EXPECT_EQ(GlowColorAt(glow, 1), QColor(255, 255, 255, 255));
    EXPECT_NEAR(GlowColorAt(glow, 0.35).alpha(), 128, 1);
    EXPECT_NEAR(GlowColorAt(glow, 0.85).green(), 128, 1);
    // Full brightness: opaque right at the edge; none: opaque only at the centre.
    EXPECT_DOUBLE_EQ(MakeGlow(255, 0, 100, 100).corePos, 0.0);
    EXPECT_EQ(GlowColorAt(MakeGlow(255, 0xFFFFFF, 100, 0), 1).green(), 255);
    // The item's opacity applies to both colours.
    EXPECT_EQ(GlowColorAt(MakeGlow(255, 0xFFFFFF, 50, 30), 1).alpha(), 127);
}

TEST(LightShapes, PathsStayInTheirCells)
{
    const QRectF cell(10, 20, 40, 30);
    for (TLightShape shape : {lsRectangle, lsCircular, lsDiamond, lsDiamonds, lsHeart, lsFiveStar}) {
        const QPainterPath path = ShapePath(shape, cell);
        ASSERT_FALSE(path.isEmpty()) << shape;
        EXPECT_TRUE(cell.adjusted(-0.5, -0.5, 0.5, 0.5).contains(path.boundingRect())) << shape;
    }
    // The star's first point is at the top centre; its glow centre sits at h / 1.8.
    const QPainterPath star = ShapePath(lsFiveStar, cell);
    EXPECT_EQ(star.elementAt(0).x, 30);
    EXPECT_DOUBLE_EQ(star.elementAt(0).y, 20 + 30 / 1.8 - 15);
    EXPECT_DOUBLE_EQ(GlowCentre(lsFiveStar, star, cell).y(), 20 + 30 / 1.8);
    // The gem glows towards its wide top: the mean of its corners is at 0.3 h.
    EXPECT_DOUBLE_EQ(GlowCentre(lsDiamonds, ShapePath(lsDiamonds, cell), cell).y(), 20 + 0.3 * 30);
    EXPECT_TRUE(ShapePath(lsStaticText, cell).isEmpty());
}

TEST(LightShapes, GlyphsAreOutlinesCentredInTheCell)
{
    const QRectF cell(0, 0, 60, 40);
    const QPainterPath glyph = GlyphPath(QStringLiteral("灯"), QStringLiteral("黑体"), 0, cell);
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_NEAR(glyph.boundingRect().center().x(), 30, 4);
    EXPECT_GT(glyph.boundingRect().height(), 20);
    EXPECT_TRUE(GlyphPath(QStringLiteral(" "), QStringLiteral("黑体"), 0, cell).isEmpty());
    EXPECT_TRUE(GlyphPath(QString(), QStringLiteral("黑体"), 0, cell).isEmpty());
}
