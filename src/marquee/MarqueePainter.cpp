/*
 * Paints the measured credits: the background fill, then the top picture, each group's gradient
 * title band and its grid of filled cells, photos and names, and the bottom picture.
 * PaintMarqueeSpan walks the groups top to bottom, advancing y by each title height and its rows.
 * It uses each group's overflow to skip anything that cannot reach the requested rows. The
 * heights, columns and overflow must already have been set by the measurer.
 */
#include "marquee/MarqueePainter.h"

#include "graphics/GDIColor.h"
#include "graphics/GDIFont.h"
#include "graphics/GDIGradient.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

Vcl::TGradualStyle titleGradient(int titleStyle)
{
    switch (titleStyle) {
    case 1: return Vcl::gsVertical;
    case 2: return Vcl::gsHorCenter;
    case 3: return Vcl::gsVerCenter;
    default: return Vcl::gsHorizontal;
    }
}

// 1 or 2 for the cell's fill colour, 0 for none.
int cellFill(int listStyle, int row, int col)
{
    switch (listStyle) {
    // Style 0 stripes by row, 1 by column and 2 makes a checkerboard, while 3 and 4 fill every
    // cell with a single colour.
    case 0: return row % 2 == 0 ? 1 : 2;
    case 1: return col % 2 == 0 ? 1 : 2;
    case 2: return (row + col) % 2 == 0 ? 1 : 2;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
    }
}

void drawPicture(QPainter& painter, const QImage& picture, const QRectF& target)
{
    if (!picture.isNull() && target.height() > 0)
        painter.drawImage(target, picture);
}

} // namespace

void PaintMarqueeBackground(QPainter& painter, const QSize& size, const TMarqueeOptions& options)
{
    if (options.backAlpha != 0)
        painter.fillRect(QRect(QPoint(0, 0), size), ColorFromPercent(options.backAlpha, options.backColor));
}

QRectF FitPhoto(const QSize& photo, const QRectF& cell)
{
    // An empty photo or cell also keeps the divisions below from dividing by zero.
    if (photo.isEmpty() || cell.isEmpty())
        return {};
    QSizeF fitted;
    // Wider in proportion than the cell (compared without dividing): the cell's width.
    if (photo.width() * cell.height() > cell.width() * photo.height())
        fitted = QSizeF(std::lrint(cell.width()), std::lrint(cell.width()) * photo.height() / photo.width());
    else
        fitted = QSizeF(cell.height() * photo.width() / photo.height(), cell.height());
    QRectF target(QPointF(), fitted);
    target.moveCenter(cell.center());
    return target;
}

void PaintMarqueeContent(QPainter& painter, int top, const QList<TMarqueeItem>& groups,
                         const TMarqueeOptions& options, const MarqueeSheet& sheet)
{
    // The extreme ints make every touches test true, so everything is painted.
    PaintMarqueeSpan(painter, top, groups, options, sheet, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max());
}

void PaintMarqueeSpan(QPainter& painter, int top, const QList<TMarqueeItem>& groups,
                      const TMarqueeOptions& options, const MarqueeSheet& sheet, int fromY, int toY)
{
    // Whether something painted in rows [y0, y1), reaching `reach` further up and down,
    // touches the span.
    const auto touches = [fromY, toY](qreal y0, qreal y1, int reach) {
        // The test is half-open and widened by the reach: with reach 0, a part ending exactly at
        // fromY is left out.
        return y1 + reach > fromY && y0 - reach < toY;
    };
    constexpr int kPictureReach = 1;   // smooth scaling may blend a pixel past the edge

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int width = sheet.width;
    qreal y = top;

    if (touches(y, y + sheet.topHeight, kPictureReach))
        drawPicture(painter, sheet.topPicture, QRectF(0, y, width, sheet.topHeight));
    // y advances past each part even when it is skipped, so every later part lands where a whole
    // paint would put it.
    y += sheet.topHeight;

    const TAFont titleFont = MarqueeTitleFont(options);
    const TAFont listFont = MarqueeListFont(options);
    const QColor title1 = ColorFromPercent(options.titleAlpha, options.titleColor1);
    const QColor title2 = ColorFromPercent(options.titleAlpha, options.titleColor2);
    // Index 0 is never used, because a cellFill of 0 means no fill.
    const QColor fills[3] = {QColor(), ColorFromPercent(options.listAlpha1, options.listColor1),
                             ColorFromPercent(options.listAlpha2, options.listColor2)};
    const bool pictures = options.showsPictures();

    for (const TMarqueeItem& group : groups) {
        const int reach = group.overflow;
        const qreal groupBottom = y + group.titleHeight + qreal(group.rowHeight) * group.rows;
        // A group wholly outside the span costs only this test.
        if (!touches(y, groupBottom, reach)) {
            y = groupBottom;
            continue;
        }
        const QRectF band(0, y, width, group.titleHeight);
        if (touches(band.top(), band.bottom(), reach)) {
            if (!band.isEmpty())
                painter.fillRect(band, GradientBrush(band, title1, title2, titleGradient(options.titleStyle)));
            titleFont.DrawEffectText(painter, group.title, options.titleFont, band.x(), band.y(),
                                     band.width(), band.height());
        }
        y += group.titleHeight;

        const int cols = std::max(group.cols, 1);
        const qreal cellWidth = qreal(width - 2 * sheet.sideMargin) / cols;
        for (int r = 0; r < group.rows; ++r, y += group.rowHeight) {
            if (!touches(y, y + group.rowHeight, reach))
                continue;
            // i is the name index in row-major order; cells past the final name still get their
            // fill but no text.
            for (int c = 0, i = r * cols; c < cols; ++c, ++i) {
                const QRectF cell(c * cellWidth + sheet.sideMargin, y, cellWidth, group.rowHeight);
                if (const int fill = cellFill(options.listStyle, r, c))
                    painter.fillRect(cell, fills[fill]);
                if (i >= group.names.size())
                    continue;
                bool photoShown = false;
                if (pictures && i < group.images.size() && !group.images[i].isEmpty()) {
                    // The photo is decoded from its path each time its row is painted; one that
                    // fails to load leaves the name alone.
                    const QImage photo(group.images[i]);
                    if (!photo.isNull()) {
                        painter.drawImage(FitPhoto(photo.size(), cell), photo);
                        photoShown = true;
                    }
                }
                // Names are drawn in text mode, and in picture mode unless caption 1 applies and
                // the photo was drawn.
                if (options.dispMode == 0 || options.imageCaption != 1 || !photoShown)
                    listFont.DrawEffectText(painter, group.names[i], options.listFont, cell.x(), cell.y(),
                                            cell.width(), cell.height());
            }
        }
    }

    if (touches(y, y + sheet.bottomHeight, kPictureReach))
        drawPicture(painter, sheet.bottomPicture, QRectF(0, y, width, sheet.bottomHeight));
    painter.restore();
}
