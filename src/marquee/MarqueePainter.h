#pragma once

#include "marquee/MarqueeLayout.h"

#include <QList>
#include <QSize>

class QPainter;

// The window background: its colour at its opacity over the whole area (nothing at 0).
void PaintMarqueeBackground(QPainter& painter, const QSize& size, const TMarqueeOptions& options);

// The measured content from `top` down: top picture, each group's title band and grid,
// bottom picture.
void PaintMarqueeContent(QPainter& painter, int top, const QList<TMarqueeItem>& groups,
                         const TMarqueeOptions& options, const MarqueeSheet& sheet);
// The same, limited to what can reach the painter's rows [fromY, toY): those rows come
// out exactly as in the whole, and the rest of the list costs next to nothing.
void PaintMarqueeSpan(QPainter& painter, int top, const QList<TMarqueeItem>& groups,
                      const TMarqueeOptions& options, const MarqueeSheet& sheet, int fromY, int toY);

// Where a photo of `photo` size goes in `cell`: as large as fits with its shape kept,
// centred.
QRectF FitPhoto(const QSize& photo, const QRectF& cell);
