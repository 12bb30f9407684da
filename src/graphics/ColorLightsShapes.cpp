/*
 * Builds the outline of a light in its cell. ShapePath gives geometric shapes and GlyphPath gives
 * one character. GlowCentre gives the point the glow converges on. Star and gem corners come from
 * one helper, so the glow centre matches the drawn shape.
 */
#include "graphics/ColorLightsShapes.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include <cmath>

namespace Lights {

namespace {

// Inner to outer radius of a regular five-pointed star.
constexpr double kStarInnerRatio = 0.3819660112501051518;

QPointF starCentre(const QRectF& c)
{
    // The centre sits 1/1.8 ≈ 0.56 of the height down; with outer radius h/2 the top tip lands
    // near 0.06h and the lower tips near 0.96h.
    return {c.x() + c.width() / 2, c.y() + c.height() / 1.8};
}

QPolygonF polygonOf(TLightShape shape, const QRectF& c)
{
    const double x = c.x(), y = c.y(), w = c.width(), h = c.height();
    switch (shape) {
    case lsDiamond:
        return QPolygonF({{x + w / 2, y}, {x, y + h / 2}, {x + w / 2, y + h}, {x + w, y + h / 2}});
    case lsDiamonds:
        // A flat top with shoulders at h/4, narrowing to one tip at the bottom middle.
        return QPolygonF({{x + w / 4, y}, {x, y + h / 4}, {x + w / 2, y + h}, {x + w, y + h / 4},
                          {x + 3 * w / 4, y}});
    case lsFiveStar: {
        QPolygonF star;
        const QPointF centre = starCentre(c);
        for (int i = 0; i < 10; ++i) {
            // Ten vertices 36° apart, starting straight up, alternating outer and inner radius.
            const double a = 36.0 * i * M_PI / 180.0;
            const double k = i % 2 == 0 ? 1.0 : kStarInnerRatio;
            star << QPointF(centre.x() + std::sin(a) * w / 2 * k,
                            centre.y() - std::cos(a) * h / 2 * k);
        }
        return star;
    }
    default:
        return {};
    }
}

} // namespace

QPainterPath ShapePath(TLightShape shape, const QRectF& c)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const double x = c.x(), y = c.y(), w = c.width(), h = c.height();
    switch (shape) {
    case lsRectangle:
        path.addRect(c);
        break;
    case lsCircular:
        path.addEllipse(c);
        break;
    case lsDiamond:
    case lsDiamonds:
    case lsFiveStar:
        path.addPolygon(polygonOf(shape, c));
        path.closeSubpath();
        break;
    case lsHeart: {
        const QPointF p0(x + 0.5 * w, y + 0.15 * h);
        path.moveTo(p0);
        // Two cubics run from the notch at (0.5w, 0.15h) to the bottom tip and back. Their control
        // points lie outside the cell to round the lobes.
        path.cubicTo(QPointF(x + 0.1 * w, y - 0.1 * h), QPointF(x - 0.4 * w, y + 0.2 * h),
                     QPointF(x + 0.5 * w, y + h));
        path.cubicTo(QPointF(x + 1.4 * w, y + 0.2 * h), QPointF(x + 0.9 * w, y - 0.1 * h), p0);
        path.closeSubpath();
        break;
    }
    case lsStaticText:
    case lsDynamicText:
        break;
    }
    return path;
}

QPainterPath GlyphPath(const QString& character, const QString& family, int styleBits,
                       const QRectF& cell)
{
    QPainterPath path;
    const int em = int(std::lrint(cell.height()));
    if (character.isEmpty() || em < 1)
        return path;
    QFont font(family);
    font.setPixelSize(em);
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    font.setBold(styleBits & 1);
    font.setItalic(styleBits & 2);
    font.setUnderline(styleBits & 4);
    font.setStrikeOut(styleBits & 8);
    font.setStyleStrategy(QFont::PreferOutline);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(character);
    // A cell 30 wide and an advance of 18 start the glyph 6 in; the baseline sits one ascent below
    // the cell top.
    path.addText(QPointF(cell.x() + (cell.width() - advance) / 2, cell.y() + metrics.ascent()),
                 font, character);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPointF GlowCentre(TLightShape shape, const QPainterPath& path, const QRectF& cell)
{
    switch (shape) {
    case lsFiveStar:
        return starCentre(cell);
    case lsDiamond:
    case lsDiamonds: {
        const QPolygonF corners = polygonOf(shape, cell);
        QPointF sum;
        for (const QPointF& p : corners)
            sum += p;
        // For lsDiamonds the mean is (w/2, 0.3h), above the middle; for lsDiamond it is the
        // middle.
        return sum / corners.size();
    }
    default:
        return path.boundingRect().center();
    }
}

} // namespace Lights
