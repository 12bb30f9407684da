/*
 * Builds each icon as one filled outline on a 24 × 24 grid. Centre lines become outlines through a
 * path stroker and are joined to rounded rectangles, circles and softened polygons with united().
 * subtracted() cuts holes and gaps, so parts stay apart under a single brush. The results are in
 * grid units until fitted() maps them into a pixel box.
 */
#include "Glyphs.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

namespace glyph {

namespace {

// Turns a centre line into the area a pen of `width` would cover, with round joins, so the result
// can take part in united() and subtracted() like any other shape.
QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath line(QPointF a, QPointF b, qreal width)
{
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    return stroked(p, width);
}

// A polygon with its corners rounded off by a thin stroke of its own outline.
QPainterPath softPolygon(const QPolygonF& points, qreal rounding = 1.6)
{
    // Uniting with a stroke of width `rounding` pushes each edge out by half that width and rounds
    // every corner. simplified() then merges the overlapping pieces into one outline.
    QPainterPath p;
    p.addPolygon(points);
    p.closeSubpath();
    return p.united(stroked(p, rounding)).simplified();
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

QPainterPath circle(QPointF c, qreal r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// arcMoveTo starts the path on the circle, so the stroke holds only the arc and no line from the
// origin. 0° is three o'clock and positive sweeps run counter-clockwise, so -50 with a sweep of
// 100 spans the right-hand side.
QPainterPath arc(QPointF c, qreal r, qreal startDeg, qreal sweepDeg)
{
    QPainterPath p;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.arcMoveTo(box, startDeg);
    p.arcTo(box, startDeg, sweepDeg);
    return p;
}

QPainterPath speaker()
{
    return softPolygon({{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}}, 1.4);
}

} // namespace

QPainterPath undo()
{
    QPainterPath curve;
    curve.moveTo(7, 9);
    curve.lineTo(14, 9);
    // This box is centred at (14, 14.5) with radius 5.5, so the arc starts at (14, 9), where the
    // line ends. The -180° sweep then runs clockwise round the right side to (14, 20).
    curve.arcTo(QRectF(8.5, 9, 11, 11), 90, -180);
    curve.lineTo(9, 20);
    return stroked(curve, 2.6).united(softPolygon({{2.5, 9}, {8.5, 4.6}, {8.5, 13.4}}, 1.2));
}

QPainterPath print()
{
    QPainterPath body = rect(2.5, 8.5, 19, 9.5, 2.2).united(rect(6.5, 3, 11, 6.5, 1));
    body = body.subtracted(rect(5.5, 13.2, 13, 10, 0)).subtracted(circle({18.3, 11.3}, 1));
    QPainterPath paper = rect(6.5, 14, 11, 7.5, 0.8);
    paper = paper.subtracted(rect(8.3, 16.3, 7.4, 1.1, 0.5)).subtracted(rect(8.3, 18.6, 5.2, 1.1, 0.5));
    return body.united(paper);
}

QPainterPath addPrize()
{
    QPainterPath box = rect(4, 11, 14.5, 10.5, 1.2).united(rect(3, 7.5, 16.5, 4, 1.2));
    box = box.subtracted(rect(10.5, 7.5, 1.6, 14, 0));
    QPainterPath bow;
    bow.addEllipse(QPointF(8.6, 5.5), 3.2, 1.9);
    bow.addEllipse(QPointF(14, 5.5), 3.2, 1.9);
    box = box.united(stroked(bow, 1.5));
    // Clearing a circle 1.4 wider than the badge leaves an empty ring between the box and the
    // badge.
    box = box.subtracted(circle({18.5, 18.5}, 6.6));
    QPainterPath badge = circle({18.5, 18.5}, 5.2);
    badge = badge.subtracted(rect(15.6, 17.8, 5.8, 1.4, 0.5)).subtracted(rect(17.8, 15.6, 1.4, 5.8, 0.5));
    return box.united(badge);
}

QPainterPath invalidate()
{
    const QPainterPath ring = stroked(arc({12, 12}, 8.3, 0, 360), 2.6);
    return ring.united(line({6.2, 6.2}, {17.8, 17.8}, 2.6));
}

QPainterPath previous()
{
    return rect(4, 5, 2.8, 14, 1.4).united(softPolygon({{19.5, 5.2}, {8.8, 12}, {19.5, 18.8}}));
}

QPainterPath next()
{
    // The matrix maps x to 24 − x, which mirrors the icon about the grid's vertical centre and
    // keeps it on the grid.
    return previous() * QTransform(-1, 0, 0, 1, 24, 0);
}

QPainterPath choose()
{
    QPainterPath p;
    for (int i = 0; i < 3; ++i) {
        // Rows at y 6.5, 12 and 17.5, each a dot and a bar.
        const qreal y = 6.5 + i * 5.5;
        p = p.united(circle({5, y}, 1.8)).united(rect(9, y - 1.3, 12, 2.6, 1.3));
    }
    return p;
}

QPainterPath sound()
{
    return speaker().united(stroked(arc({12, 12}, 4.6, -50, 100), 2)).united(stroked(arc({12, 12}, 8.4, -52, 104), 2));
}

QPainterPath muted()
{
    return speaker().united(line({15.5, 9}, {21.5, 15}, 2.2)).united(line({21.5, 9}, {15.5, 15}, 2.2));
}

QPainterPath mixer()
{
    QPainterPath p;
    const qreal knobs[3] = {15, 8, 13};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 5.5 + i * 6.5;
        p = p.united(line({x, 3}, {x, 21}, 1.6));
        // The larger hole goes first and the smaller knob after it, leaving a 0.8-unit margin that
        // separates each knob from its track.
        p = p.subtracted(rect(x - 3.4, knobs[i] - 2.6, 6.8, 5.2, 1.8));
        p = p.united(rect(x - 2.6, knobs[i] - 1.8, 5.2, 3.6, 1.2));
    }
    return p;
}

QPainterPath window()
{
    const QRectF back(8.5, 3.5, 12.5, 11), front(3, 9.5, 12.5, 11);
    auto frame = [](const QRectF& r) {
        QPainterPath outline;
        outline.addRoundedRect(r, 1.2, 1.2);
        return stroked(outline, 1.7).united(rect(r.left(), r.top(), r.width(), 3, 1.2));
    };
    // Cuts the back frame away 1.5 units around the front frame, so the two outlines never touch.
    QPainterPath p = frame(back).subtracted(rect(front.left() - 1.5, front.top() - 1.5, front.width() + 3, front.height() + 3, 2));
    return p.united(frame(front));
}

QPainterPath padlock()
{
    QPainterPath shackle;
    shackle.moveTo(7.5, 11);
    shackle.lineTo(7.5, 8.5);
    shackle.arcTo(QRectF(7.5, 4, 9, 9), 180, -180);
    shackle.lineTo(16.5, 11);
    QPainterPath body = rect(4.5, 10.5, 15, 11, 2.5);
    body = body.subtracted(circle({12, 15.2}, 1.7)).subtracted(rect(11.3, 15.2, 1.4, 3.6, 0.5));
    return stroked(shackle, 2.4, Qt::FlatCap).united(body);
}

QPainterPath hidden()
{
    QPainterPath almond;
    almond.moveTo(2, 12);
    almond.quadTo(12, 2.5, 22, 12);
    almond.quadTo(12, 21.5, 2, 12);
    QPainterPath eye = stroked(almond, 1.9).united(circle({12, 12}, 3.4));
    const QPainterPath slash = line({4.5, 19.5}, {19.5, 4.5}, 2.2);
    // Removing a 5-wide band along the slash before adding the 2.2-wide slash leaves a 1.4-unit
    // gap on each side.
    return eye.subtracted(line({4.5, 19.5}, {19.5, 4.5}, 5.0)).united(slash);
}

QPainterPath picture()
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(2.5, 4.5, 19, 15), 2, 2);
    return stroked(frame, 1.9)
        .united(softPolygon({{5.5, 17}, {10, 11}, {13, 14.5}, {15.5, 12}, {18.5, 17}}, 1.0))
        .united(circle({16.3, 8.7}, 1.8));
}

QPainterPath play()
{
    return softPolygon({{7, 4.5}, {19.5, 12}, {7, 19.5}}, 2.2);
}

QPainterPath pause()
{
    return rect(6, 5, 4.2, 14, 1.3).united(rect(13.8, 5, 4.2, 14, 1.3));
}

QPainterPath stop()
{
    return rect(6, 6, 12, 12, 1.8);
}

QPainterPath loop()
{
    QPainterPath upper;
    upper.moveTo(5, 13);
    upper.lineTo(5, 11);
    upper.arcTo(QRectF(5, 6, 5, 5), 180, -90);
    upper.lineTo(16, 6);
    // Each point (x, y) becomes (24 − x, 24 − y), a half turn about (12, 12). The upper stroke's
    // end at (16, 6) thus becomes the lower one's at (8, 18), where the second arrowhead sits.
    QPainterPath lower = upper * QTransform(-1, 0, 0, -1, 24, 24);
    QPainterPath p = stroked(upper, 2).united(stroked(lower, 2));
    p = p.united(softPolygon({{15.5, 2.8}, {20, 6}, {15.5, 9.2}}, 0.8));
    return p.united(softPolygon({{8.5, 14.8}, {4, 18}, {8.5, 21.2}}, 0.8));
}

QPainterPath openFile()
{
    QPainterPath folder = softPolygon({{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {21.5, 7.5}, {21.5, 19.5}, {2.5, 19.5}}, 1.6);
    return folder.subtracted(rect(2, 10, 20, 1.2, 0));
}

QPainterPath cross()
{
    return line({6, 6}, {18, 18}, 3).united(line({18, 6}, {6, 18}, 3));
}

QPainterPath plus()
{
    return line({12, 5}, {12, 19}, 3).united(line({5, 12}, {19, 12}, 3));
}

QPainterPath minus()
{
    return line({5, 12}, {19, 12}, 3);
}

QPainterPath fitted(const QPainterPath& shape, const QRectF& box)
{
    // The shorter side sets the scale, so the glyph keeps its proportions. The translation puts
    // grid point (12, 12) on the box centre: an 11 × 11 box at (3, 2) gives a scale of 11/24 and a
    // shift of (3, 2).
    const qreal scale = std::min(box.width(), box.height()) / 24.0;
    QTransform t;
    t.translate(box.center().x() - 12 * scale, box.center().y() - 12 * scale);
    t.scale(scale, scale);
    return t.map(shape);
}

} // namespace glyph
