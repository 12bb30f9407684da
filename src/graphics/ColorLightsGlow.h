#pragma once

#include "core/FontText.h"   // TColor

#include <QColor>
#include <QPainterPath>

class QPainter;

// The glow of one light: from the shape's edge (transparent) to full opacity at the
// core stop, then to the centre colour at the shape's centre, as a gradient along every
// line from the centre to the edge.
namespace Lights {

struct GlowColors {
    QColor edge;          // the colour, fully transparent
    QColor core;          // the colour at the item's opacity
    QColor centre;        // the centre colour at the item's opacity
    double corePos = 0.7; // 0 edge .. 1 centre
};

// Brightness is a percentage of the way (0..100): larger values widen the opaque core.
GlowColors MakeGlow(TColor color, TColor centreColor, int alphaPercent, int brightness);
// The colour at t (0 the edge, 1 the centre).
QColor GlowColorAt(const GlowColors& glow, double t);

// Fills the path with the glow: nested copies of the path shrunk towards the centre,
// each replacing what lies beneath it. Meant for a transparent layer of its own.
void FillGlow(QPainter& painter, const QPainterPath& path, QPointF centre,
              const GlowColors& glow);

// Fills the path with the glow by distance from the centre, the edge colour reached at
// the ellipse of the given radii. For glyphs: their many thin strokes take the colour of
// where they lie in the cell, so the character glows from its middle.
void FillRadialGlow(QPainter& painter, const QPainterPath& path, QPointF centre, QSizeF radii,
                    const GlowColors& glow);

// One whole light: the glow (radial for glyphs), then the outline of the shape and the
// frame of the cell when their opacities are above 0.
void PaintLight(QPainter& painter, const QPainterPath& path, QPointF centre, const QRectF& cell,
                bool glyph, const GlowColors& glow, TColor color, int outlineAlpha,
                int borderAlpha);

} // namespace Lights
