#pragma once

#include "graphics/ColorLightsTypes.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>

// The outline of one light in its cell, and the point its glow converges to.
namespace Lights {

// The path of a geometric shape in the cell (x, y, w, h), alternate fill. Text shapes
// have no geometric path: they are empty here (see GlyphPath).
QPainterPath ShapePath(TLightShape shape, const QRectF& cell);

// One character as a glyph outline: em size = the cell height, centred horizontally,
// its line box starting at the cell's top. A face that is missing or a blank character
// gives an empty path.
QPainterPath GlyphPath(const QString& character, const QString& family, int styleBits,
                       const QRectF& cell);

// Where the glow reaches full centre colour: the mean of a polygon's corners (so a gem
// glows near its wide top), the star's own centre, the bounds' centre of curves.
QPointF GlowCentre(TLightShape shape, const QPainterPath& path, const QRectF& cell);

} // namespace Lights
