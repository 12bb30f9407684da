/*
 * Computes a target size from a ResizeChoice and draws the picture scaled to that size.
 * resizedSize chooses between a percentage, the exact box and the proportional box. resizedPicture
 * paints onto a transparent ARGB32 image with smooth filtering.
 */
#include "listwin/PictureResize.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QSize resizedSize(const QSize& original, const ResizeChoice& c)
{
    const int w = original.width(), h = original.height();
    int nw = 0, nh = 0;
    if (!c.bySize) {
        // lrint rounds to nearest even in the default rounding mode: 50% of 5 px gives 2, and 50%
        // of 7 px gives 4.
        nw = int(std::lrint(double(c.percent) * w / 100.0));
        nh = int(std::lrint(h / 100.0 * c.percent));
    } else if (!c.keepProportions || w <= 0 || h <= 0) {
        nw = c.width;
        nh = c.height;
    } else {
        const double r = double(w) / h;
        // Example: 1000x500 into 480x360 gives r = 2 and nh = 240, so 480x240. 500x1000 gives nw =
        // 180, so 180x360.
        if (w > h) {
            nh = int(std::trunc(c.width / r));
            if (nh > c.height) {
                nw = int(std::trunc(r * c.height));
                nh = c.height;
            } else {
                nw = c.width;
            }
        } else {
            nw = int(std::trunc(r * c.height));
            nh = c.height;
            if (nw > c.width) {
                nh = int(std::trunc(c.width / r));
                nw = c.width;
            }
        }
    }
    // A thin picture or a small percentage must still give a picture.
    return {std::max(1, nw), std::max(1, nh)};
}

QImage resizedPicture(const QImage& picture, const ResizeChoice& choice)
{
    const QSize size = resizedSize(picture.size(), choice);
    QImage out(size, QImage::Format_ARGB32);
    // The transparent fill keeps areas the source leaves see-through transparent in the result.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    painter.end();
    return out;
}
