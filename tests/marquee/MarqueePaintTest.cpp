/*
 * Paints winner groups into an offscreen image and checks the colours at chosen pixels. The
 * fixture makes all text invisible and gives the title and list bands known opaque colours, so a
 * probe sees only the band gradients and cell fills. The pure helpers FitPhoto and
 * PaintMarqueeBackground are checked on their own.
 */
#include "MarqueeTestSupport.h"

#include "marquee/MarqueePainter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

// Only red, green and blue are carried over; a TColor here has no alpha.
TColor tcolor(const QColor& c)
{
    return MakeTColor(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
}

// A hidden credits window with invisible text and opaque colours, so that probes see
// only the bands and cells.
class MarqueePaintTest : public ::testing::Test {
protected:
    MarqueePaintTest() : window(task.context())
    {
        task.addPrize(QStringLiteral("一等奖"), QString());
        window.resize(400, 300);
        window.LoadOptions();
        TMarqueeOptions& o = window.Options();
        // An effect alpha of 0 hides the text, so the probes meet only the fills.
        o.titleEffect = plainEffect(0);
        o.listEffect = plainEffect(0);
        o.titleAlpha = 100;
        o.titleColor1 = tcolor(kRed);
        o.titleColor2 = tcolor(kBlue);
        o.listAlpha1 = 100;
        o.listAlpha2 = 100;
        o.listColor1 = tcolor(kYellow);
        o.listColor2 = tcolor(kCyan);
    }

    // Measures and paints the content at the top of a transparent image.
    QImage paint()
    {
        // MeasureContent must run first: it sets each group's titleHeight, rows and rowHeight,
        // which size the image and place the probes.
        const int total = window.MeasureContent();
        QImage image(window.width(), total, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // An offset of 0 paints the content from its top edge.
        window.PaintContent(painter, 0);
        return image;
    }

    MarqueeTask task;
    TfrmMarqueeWinner window;
};

// Style 0 runs red to blue across the band and style 1 runs top to bottom. Styles 2 and 3 go red,
// blue, red along the same two directions. As an example, with a 400-pixel image and a 40-pixel
// band, fx 1 and fy 0.5 probe x 399, y 19. Vertical probes use x at 2% to stay off the left edge.
TEST_F(MarqueePaintTest, TitleBandGradientEnds)
{
    window.AddGroup(QStringLiteral("奖"));
    struct Probe {
        double fx, fy;   // fraction of the band
        QColor color;
    };
    struct Case {
        int style;
        QList<Probe> probes;
    };
    const QList<Case> cases = {
        {0, {{0, 0.5, kRed}, {1, 0.5, kBlue}}},
        {1, {{0.02, 0, kRed}, {0.02, 1, kBlue}}},
        {2, {{0, 0.5, kRed}, {0.5, 0, kBlue}, {1, 0.5, kRed}}},
        {3, {{0.02, 0, kRed}, {0.02, 0.5, kBlue}, {0.02, 1, kRed}}},
    };
    for (const Case& c : cases) {
        window.Options().titleStyle = c.style;
        const QImage image = paint();
        const int band = window.Groups().at(0).titleHeight;
        ASSERT_GT(band, 10);
        for (const Probe& p : c.probes) {
            const int x = int(p.fx * (image.width() - 1)), y = int(p.fy * (band - 1));
            // The tolerance of 24 allows for a gradient that has not quite reached its end colour
            // at the edge pixel.
            EXPECT_TRUE(near(pixelAt(image, x, y), p.color, 24))
                << "style " << c.style << " at " << x << "," << y << ": "
                << pixelAt(image, x, y).name(QColor::HexArgb).toStdString();
        }
    }
}

// Styles: 0 alternates by row, 1 by column, 2 in a checkerboard, 3 uses the first colour
// everywhere, 4 the second, and 5 paints no fill at all.
TEST_F(MarqueePaintTest, CellFillsByListStyle)
{
    // Three names in a 2 × 2 grid: the fourth cell has no name but is filled all the same.
    window.Groups().append(TMarqueeItem{QStringLiteral("奖"), {"1", "2", "3"}, {}});
    // A limit of two columns with three names gives two rows.
    window.Options().maxCols = 2;
    const QColor none(0, 0, 0, 0);
    struct Case {
        int style;
        QColor cells[2][2];
    };
    const QList<Case> cases = {
        {0, {{kYellow, kYellow}, {kCyan, kCyan}}},
        {1, {{kYellow, kCyan}, {kYellow, kCyan}}},
        {2, {{kYellow, kCyan}, {kCyan, kYellow}}},
        {3, {{kYellow, kYellow}, {kYellow, kYellow}}},
        {4, {{kCyan, kCyan}, {kCyan, kCyan}}},
        {5, {{none, none}, {none, none}}},
    };
    for (const Case& c : cases) {
        window.Options().listStyle = c.style;
        const QImage image = paint();
        const TMarqueeItem& group = window.Groups().at(0);
        ASSERT_EQ(group.cols, 2);
        ASSERT_EQ(group.rows, 2);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col) {
                // The window is 400 wide with two columns, so x = col × 200 + 100 is the centre of
                // each cell. y is the middle of row r below the title band.
                const int x = col * 200 + 100, y = group.titleHeight + r * group.rowHeight + group.rowHeight / 2;
                EXPECT_TRUE(near(pixelAt(image, x, y), c.cells[r][col]))
                    << "style " << c.style << " cell " << r << "," << col;
            }
    }
}

TEST_F(MarqueePaintTest, PhotosAndNamesByCaptionSetting)
{
    const QString photo = writePicture(task.folders.photoFolder() + "p.png", QSize(60, 40), Qt::green);
    window.Groups().append(TMarqueeItem{QStringLiteral("奖"), {"8888"}, {photo}});
    TMarqueeOptions& o = window.Options();
    // Names are now drawn in opaque white, and style 9 leaves cells unfilled, so green pixels can
    // come only from the photo and white ones only from the name.
    o.listEffect = plainEffect(100);
    o.listFont.Color = tcolor(Qt::white);
    o.listStyle = 9;   // no fill
    o.dispMode = 1;
    o.imageWidth = 0;

    struct Case {
        int dispMode, caption;
        bool photoPresent, expectPhoto, expectName;
    };
    const QList<Case> cases = {
        {1, 0, true, true, true},
        {1, 1, true, true, false},    // the photo is the caption
        {1, 1, false, false, true},   // a missing photo leaves the name
        {1, 2, true, false, true},    // caption 2: no photos at all
        {0, 0, true, false, true},    // text mode
    };
    for (const Case& c : cases) {
        o.dispMode = c.dispMode;
        o.imageCaption = c.caption;
        // A file that does not exist stands for a missing photo.
        window.Groups()[0].images = {c.photoPresent ? photo : task.folders.photoFolder() + "none.png"};
        const QImage image = paint();
        const TMarqueeItem& group = window.Groups().at(0);
        const QRect cell(0, group.titleHeight, image.width(), group.rowHeight);
        const QString what = QStringLiteral("mode %1 caption %2 photo %3").arg(c.dispMode).arg(c.caption).arg(c.photoPresent);
        // The thresholds of 100 green and 10 white pixels ignore stray antialiased pixels.
        EXPECT_EQ(countNear(image, cell, Qt::green) > 100, c.expectPhoto) << what.toStdString();
        EXPECT_EQ(countNear(image, cell, Qt::white) > 10, c.expectName) << what.toStdString();
    }
}

// The photo is scaled by the smaller of width ratio and height ratio, then centred. For example,
// 60 × 40 in a 300 × 40 cell at x 10 has a scale of min(5, 1) = 1, so x = 10 + (300 − 60) / 2 =
// 130. Likewise, 100 × 100 in 100.5 × 50 scales by 0.5 and sits at (100.5 − 50) / 2 = 25.25.
TEST(MarqueePhotoFit, KeepsTheShapeAndCentres)
{
    struct Case {
        QSize photo;
        QRectF cell, expected;
    };
    const QList<Case> cases = {
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},       // wider: the cell's width
        {{100, 200}, {0, 0, 100, 100}, {25, 0, 50, 100}},       // taller: the row height
        {{60, 40}, {10, 20, 300, 40}, {130, 20, 60, 40}},
        {{100, 100}, {0, 0, 100.5, 50}, {25.25, 0, 50, 50}},
        {{0, 0}, {0, 0, 100, 100}, {}},                          // no photo, no division
        {{60, 40}, {0, 0, 100, 0}, {}},                          // zero row height
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitPhoto(c.photo, c.cell), c.expected) << c.photo.width() << "x" << c.photo.height();
}

TEST(MarqueeBackground, FillsWithTheColourAtItsOpacityOrNotAtAll)
{
    TMarqueeOptions o;
    o.backColor = MakeTColor(128, 0, 0);
    // The opacity is a percentage mapped to 0..255 as alpha × 255 / 100, so 50 gives 127. At 0
    // nothing is painted and the image stays transparent.
    for (int alpha : {0, 50, 100}) {
        o.backAlpha = alpha;
        QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PaintMarqueeBackground(painter, image.size(), o);
        painter.end();
        const QColor expected = alpha == 0 ? QColor(0, 0, 0, 0) : QColor(128, 0, 0, alpha * 255 / 100);
        EXPECT_TRUE(near(pixelAt(image, 19, 9), expected)) << alpha;
    }
}

} // namespace
