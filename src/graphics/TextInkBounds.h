#pragma once

#include "core/FontText.h"

#include <QRect>
#include <QRectF>
#include <QString>

class TAFont;

// Where `renderer` really paints `text` laid out in `rect`: the glyphs' own ink (not
// their line boxes), grown by the outline's stamps, anti-aliasing and the shadow. Never
// smaller than what DrawEffectText paints, and for plain horizontal text about half the
// area of PaintedBounds, which has to allow for any glyph's overhang: a rolling frame
// clears and repaints this area for every name, so the tighter, the cheaper. Rotated,
// mirrored, stroked and vertical text fall back to PaintedBounds.
QRect EffectTextInkBounds(const TAFont& renderer, const QString& text, const TFontData& font,
                          const QRectF& rect);
