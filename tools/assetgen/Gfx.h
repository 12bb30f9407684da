#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Small drawing vocabulary shared by every picture: transparent canvases, Gaussian-like
// blur for soft shadows and glows, metallic and glossy fills, and the Chinese UI font.
namespace gfx {

QImage canvas(int width, int height, QColor fill = Qt::transparent);
void prepare(QPainter& painter);

// Blur of a premultiplied image (three box passes approximate a Gaussian of that radius).
QImage blur(const QImage& source, qreal radius);

// Draws a blurred copy of `shape` filled with `color` behind what follows.
void softShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal radius,
                QColor color);
inline void glow(QPainter& painter, const QPainterPath& shape, qreal radius, QColor color)
{
    softShadow(painter, shape, {0, 0}, radius, color);
}

QColor mix(QColor a, QColor b, qreal t);
QColor withAlpha(QColor color, int alpha);

QLinearGradient vertical(qreal top, qreal bottom, QColor from, QColor to);
// Polished metal: light and dark tones with a bright band, as on a gold or silver rim.
QLinearGradient metal(QPointF from, QPointF to, QColor light, QColor dark);
// A white sheen over the upper part of `shape`.
void gloss(QPainter& painter, const QPainterPath& shape, qreal strength = 0.45);

QPainterPath roundRect(const QRectF& rect, qreal radius);
QPainterPath star(QPointF centre, qreal outer, qreal inner, int points, qreal rotationDeg = -90);
// A stroked curl of an auspicious cloud: a spiral ending in a tail, as a filled outline.
QPainterPath cloudCurl(QPointF centre, qreal radius, qreal turns, bool mirrored);
// A whole auspicious cloud: overlapping lobes on a flat base with two curls.
QPainterPath auspiciousCloud(const QRectF& box);

QFont font(qreal pixelSize, bool bold = false);

// Text with a blurred drop shadow; `flags` are Qt alignment flags.
void shadowText(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                const QFont& font, const QBrush& fill, QColor shadow, qreal blurRadius,
                QPointF offset = {1.5, 2});

// Renders a drawing made for `displayed` pixels into a `source`-sized picture, for
// pictures that a control stretches to a different shape: drawn at the size it will be
// seen, then pre-distorted so that the stretch restores its proportions.
QImage predistort(const QImage& displayed, QSize source);

} // namespace gfx
