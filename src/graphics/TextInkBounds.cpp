#include "graphics/GDIFont.h"
#include "graphics/GDITextLayout.h"
#include "graphics/TextLayoutCache.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// What DrawEffectText stamps or strokes around the glyphs, as it decides.
constexpr qreal kStampedOutlineWidth = 4.0;

} // namespace

QRect TAFont::InkBounds(const QString& text, const TFontData& font, const QRectF& rect) const
{
    if (text.isEmpty())
        return {};
    const TAEffect& e = *m_effect;
    const qreal penWidth = e.Outline()->LineSize() * 0.5 + 1.0;
    const bool stroked = e.Outline()->Enabled() && (e.Outline()->Hollow() || penWidth > kStampedOutlineWidth);
    const bool vertical = (m_formatFlags & DirectionVertical) != 0;
    if (stroked || vertical || e.Angle() != 0 || e.HorzMirror() || e.VertMirror())
        return PaintedBounds(text, font, rect.x(), rect.y(), rect.width(), rect.height())
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);

    // The same layout DrawEffectText then takes from the cache.
    const QPaintDevice* device = MeasureDevice();
    const qreal em = EmPixelsOfPoints(PointsOf(font));
    const TextLayoutCache::Entry& laid =
        layouts().layout(text, font, em, device, QRectF(rect.x(), rect.y() + 2, rect.width(), rect.height()),
                         TextPlacement{m_alignment, m_layout, false});
    const QFontMetricsF metrics(laid.font, device);
    QRectF ink;
    for (const TextRun& run : laid.block.runs)
        if (!run.text.isEmpty())
            ink |= metrics.tightBoundingRect(run.text).translated(run.origin);
    if (ink.isEmpty())
        return {};
    // Glyph boxes come from the scaled outlines; hinting, anti-aliasing and a bold or
    // slanted face made up from a plain one may reach a little further.
    qreal reach = 2 + std::max<qreal>(2, em / 12);
    if (e.Outline()->Enabled())
        reach += penWidth / 2 + 1;
    ink.adjust(-reach, -reach, reach, reach);
    if (e.Shadow()->Enabled())
        ink |= ink.translated(e.Shadow()->OffsetX(), e.Shadow()->OffsetY());
    return ink.toAlignedRect();
}
