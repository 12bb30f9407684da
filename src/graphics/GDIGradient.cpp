/*
 * Builds gradient brushes and gradient fills for rectangles. GradientBrush defines each linear
 * style in a unit square and maps it onto the rectangle through the brush transform.
 * FillGradientRect uses that brush for every style but gsRadial, which it paints itself as four
 * triangles.
 */
#include "graphics/GDIGradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

QBrush GradientBrush(const QRectF& rect, const QColor& start, const QColor& end,
                     Vcl::TGradualStyle style)
{
    // A zero or negative side would make the brush transform singular, so the brush falls back to
    // the solid start colour.
    if (rect.width() <= 0 || rect.height() <= 0)
        return QBrush(start);
    // Drawn in the unit square and stretched onto the rectangle.
    QLinearGradient g;
    switch (style) {
    case Vcl::gsVertical:
    case Vcl::gsVerCenter: g.setStart(0.5, 0); g.setFinalStop(0.5, 1); break;
    case Vcl::gsLeftDiagonal: g.setStart(0, 0); g.setFinalStop(1, 1); break;
    case Vcl::gsRightDiagonal: g.setStart(1, 0); g.setFinalStop(0, 1); break;
    default: g.setStart(0, 0.5); g.setFinalStop(1, 0.5); break;
    }
    g.setColorAt(0, start);
    if (style == Vcl::gsHorCenter || style == Vcl::gsVerCenter) {
        g.setColorAt(0.5, end);
        g.setColorAt(1, start);
    } else {
        g.setColorAt(1, end);
    }
    QBrush brush(g);
    // Scales x by the width and y by the height, then moves to the rectangle's origin: for a
    // 200×50 rectangle at (10, 20), unit point (1, 1) lands at (210, 70).
    brush.setTransform(QTransform(rect.width(), 0, 0, rect.height(), rect.x(), rect.y()));
    return brush;
}

void FillGradientRect(QPainter& painter, const QRectF& rect, const QColor& start,
                      const QColor& end, Vcl::TGradualStyle style)
{
    if (rect.isEmpty())
        return;
    if (style != Vcl::gsRadial) {
        painter.fillRect(rect, GradientBrush(rect, start, end, style));
        return;
    }
    // Four triangles from the centre to each side, each a linear gradient across its
    // height, make the rectangular path gradient. Without anti-aliasing they tile the
    // rectangle exactly.
    const QPointF c = rect.center();
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                rect.bottomLeft()};
    painter.save();
    // Anti-aliased edges would blend along the shared diagonals and leave faint seams.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[(i + 1) % 4];
        const QPointF edgeMid = (a + b) / 2;
        // Even triangles (top, bottom) run vertically to their edge's midpoint and odd ones
        // (right, left) run horizontally, so points at the same fraction of the way out share a
        // colour.
        QLinearGradient g(c, QPointF(i % 2 == 0 ? c.x() : edgeMid.x(),
                                     i % 2 == 0 ? edgeMid.y() : c.y()));
        g.setColorAt(0, end);
        g.setColorAt(1, start);
        painter.setBrush(g);
        painter.drawPolygon(QPolygonF({c, a, b}));
    }
    painter.restore();
}
