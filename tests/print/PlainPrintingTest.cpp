/*
 * Tests the plain printing helpers that draw text lines and a picture onto a paint device, reading
 * the PDF back with the poppler tools. Line printing must need about the same number of pages at
 * any resolution and print nothing for an empty list. Picture printing is checked by rasterizing
 * the page and measuring the widest black row.
 */
#include "PdfProbe.h"

#include "print/PlainPrinting.h"
#include "print/PrintError.h"

#include <QPainter>
#include <QProcess>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList historyLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("第%1行 一等奖 第1批 N%2").arg(i).arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

TEST(PlainPrinting, HistoryLinesNeedTheSamePagesAtAnyResolution)
{
    QTemporaryDir dir;
    const QStringList lines = historyLines(300);
    QList<int> pages;
    for (int dpi : {150, 600, 1200}) {
        const QString file = dir.filePath(QStringLiteral("h%1.pdf").arg(dpi));
        {
            QPdfWriter pdf(file);
            pdf.setResolution(dpi);
            // The writer is destroyed at the end of the block, so the file is complete before
            // pdfinfo reads it.
            pages << printTextLines(lines, pdf);
        }
        EXPECT_EQ(PdfProbe::pageCount(file), pages.last()) << dpi;
        const QString text = PdfProbe::text(file);
        EXPECT_TRUE(text.contains(lines.first())) << dpi;
        EXPECT_TRUE(text.contains(lines.last())) << dpi;
    }
    // 300 lines of a 12-point font fill several pages, never one.
    EXPECT_GE(pages[0], 4);
    // Page counts at 150, 600 and 1200 dpi differ by at most one.
    EXPECT_LE(std::abs(pages[0] - pages[2]), 1);
    EXPECT_LE(std::abs(pages[1] - pages[2]), 1);
}

TEST(PlainPrinting, NoLinesPrintNothing)
{
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_EQ(printTextLines({}, pdf), 0);
}

TEST(PlainPrinting, PictureKeepsItsScreenSizeOrFitsThePage)
{
    QTemporaryDir dir;
    const struct {
        int width, height;
        double inches;   // expected printed width
    } cases[] = {
        {192, 96, 2.0},      // 192 pixels at 96 per inch
        {9600, 960, -1},     // 100 inches: made to fit the page width
    };
    for (const auto& c : cases) {
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString file = dir.filePath(QStringLiteral("p%1.pdf").arg(c.width));
        double roomInches = 0;
        {
            QPdfWriter pdf(file);
            pdf.setResolution(300);
            // The room is the paint width less 40 device pixels, in inches at 300 dpi. It is the
            // width an oversized picture must shrink to.
            roomInches = (pdf.pageLayout().paintRectPixels(300).width() - 40) / 300.0;
            printPicture(picture, 96, pdf);
        }
        // Render the page back at 100 dpi and measure the widest black row.
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                                  QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("page"))});
        ASSERT_TRUE(render.waitForFinished(60000));
        const QImage page(dir.filePath(QStringLiteral("page.pgm")));
        ASSERT_FALSE(page.isNull());
        int widest = 0;
        for (int y = 0; y < page.height(); ++y) {
            int black = 0;
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ++black;
            widest = std::max(widest, black);
        }
        const double expected = c.inches > 0 ? c.inches : roomInches;
        // The tolerance is 3 pixels at 100 dpi. A 192-pixel picture at 96 per inch spans 2 inches,
        // so about 200 black pixels.
        EXPECT_NEAR(widest, expected * 100, 3) << c.width;
    }
}

} // namespace
