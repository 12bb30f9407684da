/*
 * Lays a table report out on a paged device and paints it in fixed bands: title, header line,
 * table and footer. Positions are in report units, scaled to device pixels by the device's
 * vertical DPI. The constructor works out the scale, page size, row height, rows per page and page
 * count once. paint then picks the wanted pages, decides how many passes the copies need and calls
 * paintPage for each sheet. The device's paper must be set, as applyPageSetup does, before the
 * painter is built, since the constructor reads its page layout only then.
 */
#include "print/ReportPainter.h"

#include "print/PaperSizes.h"
#include "print/PrintError.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Report bands, in report units from the paper's top edge.
constexpr double kTitleTop = 50;
constexpr double kTitleHeight = 45;
constexpr double kHeaderLineTop = 95;
constexpr double kHeaderLineHeight = 18;
constexpr double kTableTop = 115;
constexpr double kFooterHeight = 60;
constexpr double kCellGap = 2;       // above and below the text of a cell
constexpr double kCellPadding = 2;   // left and right of it
constexpr double kLeastTextScale = 0.75;
constexpr double kFrameWidth = 0.5;

// Replaces every occurrence of both placeholders. On page 2 of 3, "第{PAGE}页 共{PAGES}页" becomes
// "第2页 共3页".
QString pageText(QString text, int page, int pages)
{
    return text.replace(QLatin1String("{PAGE}"), QString::number(page))
        .replace(QLatin1String("{PAGES}"), QString::number(pages));
}

} // namespace

void applyPageSetup(QPagedPaintDevice& device, const PageSetup& setup)
{
    // Only a QPrinter has a full-page switch. With it on, the page rect is the whole paper, which
    // matches the zero margins below, so report positions count from the paper's corner.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageSize(pageSizeOf(setup.paperCode));
    device.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

ReportPainter::ReportPainter(const Report& report, const QPagedPaintDevice& device)
    : m_report(report)
{
    const int dpi = device.logicalDpiY();
    // At the 600 dpi the PDF writer uses, the scale is 600 / 96 = 6.25 pixels per unit. The
    // vertical DPI serves both axes.
    m_scale = dpi / Report::kUnitsPerInch;
    const QRect page = device.pageLayout().fullRectPixels(dpi);
    m_pageWidth = page.width();
    m_pageHeight = page.height();

    const QFontMetricsF metrics(report.cellFont, &device);
    // The row height is the larger of two values: the report's least height, and one line of the
    // cell font plus a gap above and below, measured on the device.
    m_rowHeight = std::max(units(report.rowUnits), metrics.lineSpacing() + 2 * units(kCellGap));
    m_tableTop = units(kTableTop);
    const double dataTop = m_tableTop + m_rowHeight;
    const double dataBottom = m_pageHeight - units(kFooterHeight);
    // Worked in units on a page 1100 high with 18-unit rows: data starts at 115 + 18 = 133 and
    // ends at 1100 - 60 = 1040, so floor(907 / 18) = 50 rows fit. A page too short for even one
    // row still takes one.
    m_rowsPerPage = std::max(1, int(std::floor((dataBottom - dataTop) / m_rowHeight)));
    const int rows = report.rows ? report.rows->rowCount() : 0;
    // This is ceiling division: 101 rows at 50 a page give (101 + 49) / 50 = 3 pages. No rows
    // still give one page, holding only the captions.
    m_pageCount = std::max(1, (rows + m_rowsPerPage - 1) / m_rowsPerPage);
}

int ReportPainter::paint(QPagedPaintDevice& device, const QList<int>& pages, int copies) const
{
    QList<int> wanted;
    // Pages outside 1..pageCount are dropped. The rest keep their given order and any repeats.
    for (int page : pages)
        if (page >= 1 && page <= m_pageCount)
            wanted << page;
    // When no page is left, nothing is begun on the device and 0 is returned.
    if (wanted.isEmpty())
        return 0;
    copies = std::max(1, copies);

    // A printer that makes the copies itself gets the document once.
    int passes = copies;
    auto* printer = dynamic_cast<QPrinter*>(&device);
    // Only a native print job on a printer that handles copies gets the copy count, and then the
    // return counts one set of sheets. PDF output and other devices repeat the pages instead, so
    // pages {1, 3} with 2 copies to PDF paint 4 sheets.
    if (printer && printer->outputFormat() == QPrinter::NativeFormat && printer->supportsMultipleCopies()) {
        printer->setCopyCount(copies);
        passes = 1;
    }

    QPainter painter;
    if (!painter.begin(&device))
        throw PrintError(QStringLiteral("无法开始打印，请检查打印机或输出文件。"));
    int sheets = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int page : wanted) {
            // A device starts on its first page, so a new page is requested only before the second
            // and later sheets. If the request fails, the painter is ended before the throw.
            if (sheets > 0 && !device.newPage()) {
                painter.end();
                throw PrintError(QStringLiteral("打印时出错，打印未完成。"));
            }
            paintPage(painter, page);
            ++sheets;
        }
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("打印时出错，打印未完成。"));
    return sheets;
}

int ReportPainter::paintAll(QPagedPaintDevice& device) const
{
    QList<int> all;
    for (int page = 1; page <= m_pageCount; ++page)
        all << page;
    return paint(device, all, 1);
}

void ReportPainter::paintPage(QPainter& painter, int page) const
{
    const Report& r = m_report;
    // Without columns, the table area falls back to 40 units in from either paper edge. Otherwise
    // it runs from the first column's left edge to the last column's right edge.
    const double tableLeft = r.columns.isEmpty() ? units(40) : units(r.columns.first().x);
    const double tableRight = r.columns.isEmpty() ? m_pageWidth - units(40)
                                                  : units(r.columns.last().x + r.columns.last().width);

    painter.setPen(Qt::black);
    painter.setFont(r.titleFont);
    painter.drawText(QRectF(0, units(kTitleTop), m_pageWidth, units(kTitleHeight)),
                     Qt::AlignCenter | Qt::TextSingleLine, r.title);

    painter.setFont(r.cellFont);
    // Both header texts share one rect across the table's width, one aligned left and the other
    // right.
    const QRectF headerLine(tableLeft, units(kHeaderLineTop), tableRight - tableLeft, units(kHeaderLineHeight));
    painter.drawText(headerLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     pageText(r.headerLeft, page, m_pageCount));
    painter.drawText(headerLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     pageText(r.headerRight, page, m_pageCount));

    QPen frame(Qt::black);
    frame.setWidthF(units(kFrameWidth));
    const QFontMetricsF metrics(r.cellFont, painter.device());
    auto drawCell = [&](const ReportColumn& column, double top, const QString& text, Qt::Alignment align) {
        const QRectF cell(units(column.x), top, units(column.width), m_rowHeight);
        painter.setPen(frame);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        const QRectF inner = cell.adjusted(units(kCellPadding), 0, -units(kCellPadding), 0);
        // A text a little too wide is set smaller rather than cut (a date and time in a
        // narrow column); a much wider one is cut with an ellipsis.
        const double width = metrics.horizontalAdvance(text);
        // Worked: with 100 pixels inside the padding, a 120-pixel text fits at 75% scale (90 ≤
        // 100). It is set at 100 / 120 × 0.98 ≈ 0.82 of the point size, so 9 pt becomes about 7.35
        // pt. A 140-pixel text would need 105 pixels even at 75%, so it is elided instead.
        if (width > inner.width() && width * kLeastTextScale <= inner.width()) {
            QFont smaller = r.cellFont;
            smaller.setPointSizeF(r.cellFont.pointSizeF() * inner.width() / width * 0.98);
            painter.setFont(smaller);
            painter.drawText(inner, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
            // Restoring the cell font keeps later cells and the footer at their own size.
            painter.setFont(r.cellFont);
            return;
        }
        painter.drawText(inner, align | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, inner.width()));
    };

    for (const ReportColumn& column : r.columns)
        drawCell(column, m_tableTop, column.caption, Qt::AlignHCenter);

    const int rows = r.rows ? r.rows->rowCount() : 0;
    // Page 2 with 50 rows a page shows rows 50 to 99. The last page stops at the row count.
    const int first = (page - 1) * m_rowsPerPage;
    const int last = std::min(rows, first + m_rowsPerPage);
    for (int row = first; row < last; ++row) {
        // The +1 skips the caption row at the top of the table.
        const double top = m_tableTop + m_rowHeight * (row - first + 1);
        for (int c = 0; c < r.columns.size(); ++c)
            drawCell(r.columns[c], top, r.rows->cell(row, c), r.columns[c].cellAlignment);
    }

    // The footer is drawn in the cell font across the full paper width, in the bottom band.
    painter.drawText(QRectF(0, m_pageHeight - units(kFooterHeight), m_pageWidth, units(kFooterHeight)),
                     Qt::AlignCenter | Qt::TextSingleLine, pageText(r.footer, page, m_pageCount));
}
