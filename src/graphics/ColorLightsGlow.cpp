/*
 * Turns a light's colours into a GlowColors ramp and paints it. GlowColorAt samples the ramp from
 * edge (t 0) to centre (t 1). FillGlow applies it by nesting shrunken copies of the shape, and
 * FillRadialGlow through a gradient brush. PaintLight picks one of the two fills, then strokes the
 * outline and the cell frame.
 */
#include "graphics/ColorLightsGlow.h"

#include "graphics/GDIColor.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Lights {

namespace {

// Blends every channel, alpha included, from a (k 0) to b (k 1) with rounding: k 0.5 between 0 and
// 255 gives 127.5, which lrint rounds to 128.
QColor mix(const QColor& a, const QColor& b, double k)
{
    auto lerp = [k](int x, int y) { return int(std::lrint(x + (y - x) * k)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

} // namespace

GlowColors MakeGlow(TColor color, TColor centreColor, int alphaPercent, int brightness)
{
    GlowColors glow;
    glow.edge = ColorFromPercent(0, color);
    glow.core = ColorFromPercent(alphaPercent, color);
    glow.centre = ColorFromPercent(alphaPercent, centreColor);
    // Brightness 30 gives corePos 0.7, so the outer 70% of each ray ramps up to full opacity;
    // brightness 100 gives 0, and the ramp starts at the core colour.
    glow.corePos = (100 - std::clamp(brightness, 0, 100)) / 100.0;
    return glow;
}

QColor GlowColorAt(const GlowColors& glow, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t < glow.corePos)
        return mix(glow.edge, glow.core, t / glow.corePos);
    // With corePos 1 only t = 1 gets here, and the division below would be by zero.
    if (glow.corePos >= 1.0)
        return glow.centre;
    // With corePos 0.7, t 0.85 blends core and centre half and half.
    return mix(glow.core, glow.centre, (t - glow.corePos) / (1.0 - glow.corePos));
}

void FillGlow(QPainter& painter, const QPainterPath& path, QPointF centre, const GlowColors& glow)
{
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return;
    // About one ring per pixel of the largest reach from the centre, within limits.
    const double reach = std::max({centre.x() - bounds.left(), bounds.right() - centre.x(),
                                   centre.y() - bounds.top(), bounds.bottom() - centre.y()});
    // A square from 0 to 20 around (10, 10) reaches 10 and gets 10 rings; tiny shapes still get 4,
    // large ones stop at 48.
    const int rings = std::clamp(int(std::ceil(reach)), 4, 48);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Source mode makes each smaller ring replace the pixels beneath it, alpha included, instead
    // of blending onto them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int k = 0; k < rings; ++k) {
        const double scale = 1.0 - double(k) / rings;
        const QTransform shrink = QTransform::fromTranslate(-centre.x(), -centre.y())
                                  * QTransform::fromScale(scale, scale)
                                  * QTransform::fromTranslate(centre.x(), centre.y());
        // Each ring samples the ramp at its midpoint: with 10 rings, ring 0 (full size) uses t
        // 0.05 and ring 9 (scale 0.1) uses t 0.95.
        painter.setBrush(GlowColorAt(glow, (k + 0.5) / rings));
        painter.drawPath(shrink.map(path));
    }
    painter.restore();
}

void FillRadialGlow(QPainter& painter, const QPainterPath& path, QPointF centre, QSizeF radii,
                    const GlowColors& glow)
{
    if (path.isEmpty() || radii.isEmpty())
        return;
    // A circle of radius 1 stretched to the ellipse; its stops run centre (t = 1) to edge.
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    constexpr int kStops = 8;
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        gradient.setColorAt(1.0 - t, GlowColorAt(glow, t));
    }
    // An extra stop keeps the ramp's corner exact when corePos falls between the eight even steps.
    gradient.setColorAt(1.0 - glow.corePos, GlowColorAt(glow, glow.corePos));
    QBrush brush(gradient);
    // Scaled first, then moved: radii 10 × 6 reach the edge colour 10 px to either side and 6 px
    // up or down.
    brush.setTransform(QTransform::fromScale(radii.width(), radii.height())
                       * QTransform::fromTranslate(centre.x(), centre.y()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, brush);
    painter.restore();
}

void PaintLight(QPainter& painter, const QPainterPath& path, QPointF centre, const QRectF& cell,
                bool glyph, const GlowColors& glow, TColor color, int outlineAlpha,
                int borderAlpha)
{
    // Half the cell size as radii makes the glow span the cell instead of each stroke.
    if (glyph)
        FillRadialGlow(painter, path, centre, cell.size() / 2, glow);
    else
        FillGlow(painter, path, centre, glow);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (outlineAlpha > 0 && !path.isEmpty()) {
        painter.setPen(QPen(ColorFromPercent(outlineAlpha, color), 1));
        painter.drawPath(path);
    }
    if (borderAlpha > 0) {
        painter.setPen(QPen(ColorFromPercent(borderAlpha, color), 1));
        painter.drawRect(cell);
    }
    painter.restore();
}

} // namespace Lights
