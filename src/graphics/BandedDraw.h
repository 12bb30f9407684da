#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <algorithm>

// Draw `source` of a picture with its top left at `at`, in bands of at most 64 rows. The
// raster engine splits taller blits among a thread pool; for the copies and blends of
// animation frames the hand-overs cost several times the work (and a two-core laptop has
// no core to spare). The pixels are the same.
namespace Banded {

constexpr int kRows = 64;

template <typename Draw>
void forEachBand(const QRect& source, Draw draw)
{
    for (int top = 0; top < source.height(); top += kRows)
        draw(QRect(source.left(), source.top() + top, source.width(),
                   std::min(kRows, source.height() - top)),
             top);
}

inline void drawImage(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source)
{
    forEachBand(source, [&](const QRect& band, int top) {
        painter.drawImage(at + QPoint(0, top), image, band);
    });
}

inline void drawPixmap(QPainter& painter, const QPoint& at, const QPixmap& pixmap, const QRect& source)
{
    forEachBand(source, [&](const QRect& band, int top) {
        painter.drawPixmap(at + QPoint(0, top), pixmap, band);
    });
}

} // namespace Banded
