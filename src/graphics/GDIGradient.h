#pragma once

#include "rtti/VclTypes.h"

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

// Linear gradients as the effect and background settings name them: vertical for
// gsVertical and gsVerCenter, top-left to bottom-right for gsLeftDiagonal, top-right to
// bottom-left for gsRightDiagonal, horizontal otherwise. The two centre styles run
// start → end → start (end in the middle). Diagonals follow the rectangle's corners,
// so a wide rectangle keeps its corners at the two colours.
QBrush GradientBrush(const QRectF& rect, const QColor& start, const QColor& end,
                     Vcl::TGradualStyle style);

// Fills the rectangle: gsRadial goes from `start` at the edges to `end` in the centre
// along rectangles shrinking towards the centre; every other style as GradientBrush.
void FillGradientRect(QPainter& painter, const QRectF& rect, const QColor& start,
                      const QColor& end, Vcl::TGradualStyle style);
