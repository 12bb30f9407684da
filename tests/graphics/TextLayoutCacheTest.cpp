#include "TestSupport.h"

#include "graphics/GDIColor.h"
#include "graphics/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

const TFontData kFont = makeFont(QStringLiteral("宋体"), 40, MakeTColor(255, 255, 255), TFontData::Bold);
const QRectF kCell(0, 2, 750, 120);
const TextPlacement kCentred{2, 1, false};

TEST(TextLayoutCache, ADrawOnA96DpiFrameReusesTheMeasuringLayout)
{
    TextLayoutCache cache;
    const qreal em = EmPixelsOfPoints(40);
    TextLayoutCache::Entry* measured =
        &cache.layout(QStringLiteral("2024137"), kFont, em, MeasureDevice(), kCell, kCentred);
    QImage frame = blankImage(800, 200);   // 96 dpi, as the overlay's frames
    EXPECT_EQ(&cache.layout(QStringLiteral("2024137"), kFont, em, &frame, kCell, kCentred), measured);

    // At another resolution the font and so the layout may differ by a rounding.
    QImage other(800, 200, QImage::Format_ARGB32_Premultiplied);
    other.setDotsPerMeterX(2835);
    other.setDotsPerMeterY(2835);
    EXPECT_NE(&cache.layout(QStringLiteral("2024137"), kFont, em, &other, kCell, kCentred), measured);
}

TEST(TextLayoutCache, ARollingFrameOfTenOutlinedNamesIsDrawnFromItsMeasures)
{
    // The display measures every name of a frame (in two fonts, with an outline), then
    // draws them all.
    TextLayoutCache cache;
    const qreal em = EmPixelsOfPoints(40);
    QList<TextLayoutCache::Entry*> measured;
    for (int round = 0; round < 3; ++round) {
        measured.clear();
        for (int k = 0; k < 10; ++k) {
            const QString name = QString::number(2024000 + round * 10 + k);
            measured << &cache.layout(name, kFont, em, MeasureDevice(), kCell, kCentred);
            cache.layout(name, kFont, std::abs(kFont.Height), MeasureDevice(), kCell, kCentred);
        }
        QImage frame = blankImage(800, 200);
        QPainter painter(&frame);
        for (int k = 0; k < 10; ++k) {
            const QString name = QString::number(2024000 + round * 10 + k);
            TextLayoutCache::Entry& drawn = cache.layout(name, kFont, em, &frame, kCell, kCentred);
            EXPECT_EQ(&drawn, measured[k]) << name.toStdString();
            EXPECT_EQ(drawn.text, name);
            ASSERT_EQ(drawn.block.runs.size(), 1);
            painter.setFont(drawn.font);
            // Shaped once for the shadow, the stamps and the fill.
            const QList<ShapedLine>* lines = &TextLayoutCache::shapedLines(drawn, painter);
            EXPECT_EQ(&TextLayoutCache::shapedLines(drawn, painter), lines);
        }
    }
}

} // namespace
