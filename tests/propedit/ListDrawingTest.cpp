// Drop-down entries the editors measure and draw themselves: colour swatches and the
// pen and brush samples, probed in real pixels.
#include "PropEditTestSupport.h"

#include "graphics/GDICtrlsLabels.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// Size of each drawn entry; the pen sample box spans 2 * kHeight = 40 pixels across.
constexpr int kWidth = 220;
constexpr int kHeight = 20;

// Draws one unselected entry into a fresh image with the application font, so the pixel checks see
// only what ListDrawValue paints.
QImage drawEntry(const TDFPropEditor& editor, const QString& value)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);   // whatever the editor leaves undrawn shows up
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    editor.ListDrawValue(value, painter, QRect(0, 0, kWidth, kHeight), false);
    return image;
}

// Counts pixels with gray level below 100 in the half-open area [fromX, toX) x [fromY, toY), used
// as a measure of ink.
int darkPixels(const QImage& image, int fromX, int toX, int fromY = 0, int toY = kHeight)
{
    int n = 0;
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

TEST(ListDrawing, ColourEntriesShowASwatchFramedByBrightnessAndTheCaptionAfterIt)
{
    TALabel label;
    auto editor = editorOn<TDFColorPropEditor>({&label}, "FillColor");
    struct Case {
        const char* entry;
        QRgb fill;
        QRgb frame;   // black when a component is above 192, else the colour itself
    };
    // Colours are stored BGR, so $000000FF is red; red and lime have a component above 192 and get
    // a black frame, while navy (128) and silver (192, not above 192) are framed in their own
    // colour.
    const Case cases[] = {
        {"红色=$000000FF", qRgb(255, 0, 0), qRgb(0, 0, 0)},
        {"海军蓝=$00800000", qRgb(0, 0, 128), qRgb(0, 0, 128)},
        {"银色=$00C0C0C0", qRgb(192, 192, 192), qRgb(192, 192, 192)},
        {"clLime", qRgb(0, 255, 0), qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QImage image = drawEntry(*editor, QString::fromUtf8(c.entry));
        // The probes put the swatch fill at x = 25 and its frame at x = 0, x = 49 and on row 0.
        EXPECT_EQ(image.pixel(25, kHeight / 2), c.fill);
        EXPECT_EQ(image.pixel(0, kHeight / 2), c.frame);
        EXPECT_EQ(image.pixel(49, kHeight / 2), c.frame);
        EXPECT_EQ(image.pixel(25, 0), c.frame);
        // The caption starts right after the swatch; nothing is left undrawn.
        EXPECT_GT(darkPixels(image, 51, kWidth), 10);
        // The rightmost pixel must be the palette's Base colour, so the background was painted
        // over the magenta fill.
        EXPECT_EQ(image.pixel(kWidth - 1, kHeight / 2), QApplication::palette().color(QPalette::Base).rgb());
    }

    const QFontMetrics fm(QApplication::font());
    int height = 0;
    editor->ListMeasureHeight("红色=$000000FF", fm, height);
    // Entry height is the font's 'Wg' bounding height plus 2.
    EXPECT_EQ(height, fm.boundingRect("Wg").height() + 2);
    int width = 10;
    editor->ListMeasureWidth("浅蓝色=$00FFFF00", fm, width);
    // The width must cover the 51 pixels before the caption plus the caption text before '='.
    EXPECT_GE(width, 51 + fm.horizontalAdvance("浅蓝色"));
}

TEST(ListDrawing, PenAndBrushEntriesDrawTheirStyleInASampleBox)
{
    TestSubject subject;
    const TPropInfo pen = propAs(&subject, "Number", TTypeKind::tkEnumeration, "TPenStyle", 0, 6,
                                 {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    auto penEditor = editorOn<TDFPenStylePropEditor>(&subject, pen);
    EXPECT_EQ(penEditor->Attributes(), 0x0A09);
    // The sample box is twice as wide as the entry is high; inside its frame, the line.
    auto lineInk = [&](const char* style) {
        return darkPixels(drawEntry(*penEditor, style), 3, 2 * kHeight - 3, 3, kHeight - 3);
    };
    const int solid = lineInk("psSolid");
    const int dashed = lineInk("psDash");
    const int clear = lineInk("psClear");
    // Solid leaves more dark pixels than dashed, and psClear leaves none.
    EXPECT_GT(solid, dashed);
    EXPECT_GT(dashed, clear);
    EXPECT_EQ(clear, 0);

    const TPropInfo brush = propAs(&subject, "Number", TTypeKind::tkEnumeration, "TBrushStyle", 0, 7,
                                   {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                    "bsCross", "bsDiagCross"});
    auto brushEditor = editorOn<TDFBrushStylePropEditor>(&subject, brush);
    auto fillInk = [&](const char* style) {
        // The brush sample is square, kHeight wide, again probed 3 pixels inside its edges.
        return darkPixels(drawEntry(*brushEditor, style), 3, kHeight - 3, 3, kHeight - 3);
    };
    EXPECT_GT(fillInk("bsSolid"), fillInk("bsCross"));
    EXPECT_GT(fillInk("bsCross"), 0);
    EXPECT_EQ(fillInk("bsClear"), 0);

    const QFontMetrics fm(QApplication::font());
    int width = 100;
    penEditor->ListMeasureWidth("psSolid", fm, width);
    // The width passed in is increased by the sample box width, twice the 'Wg' height, not
    // replaced by it.
    EXPECT_EQ(width, 100 + 2 * fm.boundingRect("Wg").height());
}
