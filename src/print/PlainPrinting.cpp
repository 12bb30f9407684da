/*
 * Draws lines of text, or one picture, straight onto a paged device with a QPainter. The begin and
 * end helpers turn a painter that fails to start or finish into a PrintError carrying an operator
 * message.
 */
#include "print/PlainPrinting.h"

#include "print/PrintError.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kLinesLeft = 200;
constexpr double kLinesTop = 100;
constexpr double kLinesBottomMargin = 100;
constexpr double kPictureOffset = 20;

QSizeF pageSize(const QPagedPaintDevice& device)
{
    // The printable area, in device pixels at the device's vertical resolution.
    return device.pageLayout().paintRectPixels(device.logicalDpiY()).size();
}

void begin(QPainter& painter, QPagedPaintDevice& device)
{
    if (!painter.begin(&device))
        throw PrintError(QStringLiteral("无法开始打印，请检查打印机或输出文件。"));
}

void end(QPainter& painter)
{
    if (!painter.end())
        throw PrintError(QStringLiteral("打印时出错，打印未完成。"));
}

} // namespace

int printTextLines(const QStringList& lines, QPagedPaintDevice& device)
{
    if (lines.isEmpty())
        return 0;
    QPainter painter;
    begin(painter, device);
    const QFontMetricsF metrics(painter.font(), &device);
    const double step = metrics.lineSpacing();
    const double bottom = pageSize(device).height() - kLinesBottomMargin;
    int pages = 1;
    double y = kLinesTop;
    for (const QString& line : lines) {
        // The y > kLinesTop guard puts at least one line on each page, so a line taller than the
        // page cannot lead to an endless run of new pages.
        if (y + step > bottom && y > kLinesTop) {
            if (!device.newPage()) {
                // Ends the painter before throwing, so the device is not left in an active
                // painting state.
                painter.end();
                throw PrintError(QStringLiteral("打印时出错，打印未完成。"));
            }
            ++pages;
            y = kLinesTop;
        }
        // drawText takes a baseline point, so the line's top y is moved down by the ascent.
        painter.drawText(QPointF(kLinesLeft, y + metrics.ascent()), line);
        y += step;
    }
    end(painter);
    return pages;
}

void printPicture(const QImage& picture, double screenDpi, QPagedPaintDevice& device)
{
    QPainter painter;
    begin(painter, device);
    // Scales by the ratio of device to screen resolution; a screenDpi below 1 is treated as 1. On
    // a 600 dpi device with a 96 dpi screen, an 800 px wide picture becomes 5000 device pixels
    // wide.
    const double scale = device.logicalDpiX() / std::max(1.0, screenDpi);
    QSizeF size = QSizeF(picture.size()) * scale;
    const QSizeF room = pageSize(device) - QSizeF(2 * kPictureOffset, 2 * kPictureOffset);
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(kPictureOffset, kPictureOffset), size), picture);
    end(painter);
}
