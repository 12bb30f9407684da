/*
 * Drawing helpers for the asset generator. They cover premultiplied ARGB canvases, a blur made of
 * repeated running-sum box passes, soft shadows painted from an offscreen layer in device pixels,
 * and colour and gradient helpers. There are also path builders for rounded rectangles, stars,
 * cloud curls and whole clouds, plus font choice and shadowed text. shadowText calls softShadow,
 * and softShadow calls canvas and blur. softShadow saves and restores the caller's painter around
 * its own transform change.
 */
#include "Gfx.h"

#include <QFontDatabase>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace gfx {

QImage canvas(int width, int height, QColor fill)
{
    // Premultiplied pixels can be averaged channel by channel, which is what boxPass relies on.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
}

namespace {

// One box pass along rows (or along columns when `vertical`) with a running sum.
void boxPass(QImage& image, int radius, bool vertical)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = vertical ? width : height;
    const int length = vertical ? height : width;
    const int window = 2 * radius + 1;
    // Each line is copied out first, because writing results in place would overwrite pixels that
    // later windows still need.
    std::vector<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        auto pixel = [&](int i) -> QRgb& {
            // Reading pixels as QRgb needs a 32-bit format; blur converts to ARGB32_Premultiplied
            // before any pass runs.
            return vertical ? reinterpret_cast<QRgb*>(image.scanLine(i))[l]
                            : reinterpret_cast<QRgb*>(image.scanLine(l))[i];
        };
        for (int i = 0; i < length; ++i)
            line[i] = pixel(i);
        // The running sums cover a window of 2·radius+1 pixels. Outside pixels add nothing, so
        // edges fade towards transparent; with radius 1, the first pixel becomes (p0 + p1) / 3.
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return; // outside counts as transparent
            const QRgb c = line[i];
            sum[0] += sign * qAlpha(c);
            sum[1] += sign * qRed(c);
            sum[2] += sign * qGreen(c);
            sum[3] += sign * qBlue(c);
        };
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            // Writes the integer (truncated) average, then slides the window by adding the pixel
            // that enters at i+radius+1 and removing the one that leaves at i−radius.
            pixel(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i + radius + 1, 1);
            add(i - radius, -1);
        }
    }
}

} // namespace

QImage blur(const QImage& source, qreal radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Radii below 0.5 still return a converted copy, just unblurred.
    if (radius < 0.5)
        return image;
    // Large radii blur a reduced copy: the result is smooth anyway and much cheaper.
    const int factor = radius > 12 ? int(radius / 6) : 1;
    if (factor > 1) {
        const QSize reduced(std::max(1, image.width() / factor), std::max(1, image.height() / factor));
        QImage small = blur(image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                            radius / factor);
        return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Three box passes of this size have the variance of a Gaussian of sigma ~ radius / 2.
    const int box = std::max(1, int(std::lround(radius / 2.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, box, false);
        boxPass(image, box, true);
    }
    return image;
}

void softShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal radius,
                QColor color)
{
    // The shape is mapped into device space, so the blur spreads in real pixels whatever scale or
    // mirror the painter has; the layer is then drawn with the transform reset.
    const QTransform world = painter.worldTransform();
    const QPainterPath mapped = world.map(shape);
    // Radius 10 gives a 22 px margin, room for the blur to spread without clipping.
    const int margin = int(std::ceil(radius * 2)) + 2;
    const QRect area = mapped.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (area.isEmpty())
        return;
    QImage layer = canvas(area.width(), area.height());
    {
        QPainter p(&layer);
        prepare(p);
        p.translate(-area.topLeft());
        p.fillPath(mapped, color);
    }
    layer = blur(layer, radius);
    painter.save();
    painter.resetTransform();
    // world.map(offset) − world.map(0,0) keeps only the linear part of the transform, so {0, 6}
    // stays {0, 6} under a mirror and becomes {0, 3} at scale 0.5.
    painter.drawImage(area.topLeft() + world.map(offset) - world.map(QPointF(0, 0)), layer);
    painter.restore();
}

QColor mix(QColor a, QColor b, qreal t)
{
    // Straight per-channel interpolation, alpha included: t = 0 gives a and t = 1 gives b.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QLinearGradient vertical(qreal top, qreal bottom, QColor from, QColor to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QLinearGradient metal(QPointF from, QPointF to, QColor light, QColor dark)
{
    QLinearGradient g(from, to);
    // Alternating light and dark stops give the banded look of polished metal.
    g.setColorAt(0.00, mix(light, Qt::white, 0.35));
    g.setColorAt(0.30, light);
    g.setColorAt(0.48, dark);
    g.setColorAt(0.62, mix(light, dark, 0.35));
    g.setColorAt(0.80, mix(light, Qt::white, 0.25));
    g.setColorAt(1.00, dark);
    return g;
}

void gloss(QPainter& painter, const QPainterPath& shape, qreal strength)
{
    const QRectF r = shape.boundingRect();
    QPainterPath upper;
    upper.addRect(r.left(), r.top(), r.width(), r.height() * 0.5);
    QLinearGradient g(0, r.top(), 0, r.top() + r.height() * 0.5);
    // The gloss covers the top half of the bounding box; strength 0.5 fades from alpha 127 down to
    // 15.
    g.setColorAt(0, QColor(255, 255, 255, int(255 * strength)));
    g.setColorAt(1, QColor(255, 255, 255, int(255 * strength * 0.12)));
    painter.fillPath(shape.intersected(upper), g);
}

QPainterPath roundRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath star(QPointF centre, qreal outer, qreal inner, int points, qreal rotationDeg)
{
    QPainterPath path;
    // Makes 2·points vertices alternating outer and inner, 180/points degrees apart; 4 points give
    // 8 vertices 45° apart, the first pointing right when rotation is 0.
    for (int i = 0; i < points * 2; ++i) {
        const qreal angle = qDegreesToRadians(rotationDeg + i * 180.0 / points);
        const qreal r = (i % 2 == 0) ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath cloudCurl(QPointF centre, qreal radius, qreal turns, bool mirrored)
{
    // An Archimedean spiral from the centre outwards, stroked with a tapering width.
    QPainterPath spine;
    const int steps = 90;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal angle = t * turns * 2 * M_PI;
        // Over 91 sample points, the radius grows from 15% to 100%. Adding π starts the spiral on
        // the left, and `mirrored` flips it horizontally.
        const qreal r = radius * (0.15 + 0.85 * t);
        const qreal x = centre.x() + (mirrored ? -1 : 1) * r * std::cos(angle + M_PI);
        const qreal y = centre.y() - r * std::sin(angle + M_PI);
        if (i == 0)
            spine.moveTo(x, y);
        else
            spine.lineTo(x, y);
    }
    QPainterPathStroker stroker;
    // The stroker returns the outline of the widened spine as a fillable shape, which
    // auspiciousCloud then subtracts.
    stroker.setWidth(radius * 0.22);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(spine);
}

QPainterPath auspiciousCloud(const QRectF& box)
{
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath body;
    // Lobes along the top, a flat tapering base.
    body.addEllipse(QPointF(box.left() + w * 0.30, box.top() + h * 0.55), w * 0.17, h * 0.32);
    body.addEllipse(QPointF(box.left() + w * 0.52, box.top() + h * 0.40), w * 0.21, h * 0.40);
    body.addEllipse(QPointF(box.left() + w * 0.74, box.top() + h * 0.58), w * 0.15, h * 0.30);
    QPainterPath base;
    base.addRoundedRect(QRectF(box.left() + w * 0.08, box.top() + h * 0.62, w * 0.84, h * 0.30),
                        h * 0.15, h * 0.15);
    // Uniting and simplifying merges the overlapping ellipses and base into one outline without
    // inner edges.
    QPainterPath cloud = body.united(base).simplified();
    // Curls cut into the lobes read as the classic spiral decoration.
    const QPainterPath curls = cloudCurl(QPointF(box.left() + w * 0.52, box.top() + h * 0.42), h * 0.24, 1.15, false)
                                   .united(cloudCurl(QPointF(box.left() + w * 0.29, box.top() + h * 0.60), h * 0.16, 1.0, true))
                                   .united(cloudCurl(QPointF(box.left() + w * 0.75, box.top() + h * 0.62), h * 0.14, 1.0, false));
    // Subtracting the curls cuts spiral grooves through the filled cloud.
    return cloud.subtracted(curls);
}

QFont font(qreal pixelSize, bool bold)
{
    // The family is chosen only once, on the first call. It is the first of the two WenQuanYi
    // families that is installed, otherwise "Sans Serif".
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& wanted : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei")})
            if (families.contains(wanted))
                return wanted;
        return QStringLiteral("Sans Serif");
    }();
    QFont f(family);
    // The pixel size is rounded and kept at least 1, so tiny requests still make a valid font.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void shadowText(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                const QFont& font, const QBrush& fill, QColor shadow, qreal blurRadius, QPointF offset)
{
    QPainterPath path;
    const QFontMetricsF metrics(font);
    // Lay the text out line by line inside the rectangle with the requested alignment.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qreal lineHeight = metrics.height();
    const qreal blockHeight = lineHeight * lines.size();
    qreal y = rect.top();
    // AlignVCenter is checked before AlignBottom, and Qt::AlignCenter sets both centring bits;
    // with neither flag the block starts at the top.
    if (flags & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - blockHeight) / 2;
    else if (flags & Qt::AlignBottom)
        y = rect.bottom() - blockHeight;
    for (const QString& line : lines) {
        const qreal width = metrics.horizontalAdvance(line);
        qreal x = rect.left();
        if (flags & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        else if (flags & Qt::AlignRight)
            x = rect.right() - width;
        // addText places text by its baseline, so each line is moved down by the ascent from its
        // top.
        path.addText(QPointF(x, y + metrics.ascent()), font, line);
        y += lineHeight;
    }
    // A fully transparent shadow colour skips the costly offscreen blur.
    if (shadow.alpha() > 0)
        softShadow(painter, path, offset, blurRadius, shadow);
    painter.fillPath(path, fill);
}

QImage predistort(const QImage& displayed, QSize source)
{
    // This only rescales to the source size, ignoring the aspect ratio.
    return displayed.scaled(source, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace gfx
