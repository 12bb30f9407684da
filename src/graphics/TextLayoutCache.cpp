/*
 * Caches laid-out text keyed on text, face, style, em size, device dpi and type, rectangle and
 * placement, so repeated draws of one caption reuse a single layout. Lookups scan linearly; once
 * the layout list is full, each miss overwrites the next slot in turn. Fonts made for layouts live
 * in their own round-robin ring. Each layout entry lazily keeps shaped lines for the painter's
 * font and direction.
 */
#include "graphics/TextLayoutCache.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

bool samePlacement(const TextPlacement& a, const TextPlacement& b)
{
    return a.alignment == b.alignment && a.layout == b.layout && a.vertical == b.vertical;
}

// Exactly equal: QRectF's own comparison is fuzzy.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

TextLayoutCache::Entry& TextLayoutCache::layout(const QString& text, const TFontData& font,
                                                qreal emPixels, const QPaintDevice* device,
                                                const QRectF& rect,
                                                const TextPlacement& placement)
{
    // With no device, 96 dpi and device type 0 are used, so all device-less layouts share these
    // keys.
    const int dpi = device ? device->logicalDpiY() : 96;
    const int deviceType = device ? device->devType() : 0;
    for (Entry& e : m_entries)
        if (e.dpi == dpi && e.deviceType == deviceType && e.emPixels == emPixels
            && e.style == font.Style && sameRect(e.rect, rect) && samePlacement(e.placement, placement)
            && e.text == text && e.face == font.Name)
            return e;
    // Grows to its capacity, then each new layout replaces the oldest.
    Entry* slot = nullptr;
    // If Capacity were 4, the first four misses append entries, the fifth overwrites slot m_next
    // and advances it by one, wrapping after slot 3.
    if (m_entries.size() < std::size_t(Capacity)) {
        if (m_entries.empty())
            m_entries.reserve(Capacity);   // entries never move
        slot = &m_entries.emplace_back();
    } else {
        slot = &m_entries[m_next];
        m_next = (m_next + 1) % Capacity;
    }
    Entry& e = *slot;
    e.text = text;
    e.face = font.Name;
    e.style = font.Style;
    e.emPixels = emPixels;
    e.dpi = dpi;
    e.deviceType = deviceType;
    e.rect = rect;
    e.placement = placement;
    e.font = fontFor(font, emPixels, device, dpi, deviceType);
    e.block = LayoutText(text, e.font, device, rect, placement);
    // A reused slot may still hold lines shaped for its previous text; clearing them makes
    // shapedLines shape again.
    e.lines.reset();
    return e;
}

const QFont& TextLayoutCache::fontFor(const TFontData& font, qreal emPixels,
                                      const QPaintDevice* device, int dpi, int deviceType)
{
    for (const MadeFont& f : m_fonts)
        if (f.dpi == dpi && f.deviceType == deviceType && f.emPixels == emPixels
            && f.style == font.Style && f.face == font.Name)
            return f.font;
    // A font miss always overwrites the next ring slot, whether or not that slot was ever filled.
    MadeFont& f = m_fonts[m_nextFont];
    m_nextFont = (m_nextFont + 1) % int(m_fonts.size());
    f = MadeFont{font.Name, font.Style, emPixels, dpi, deviceType,
                 MakeQFont(font, emPixels, device)};
    return f.font;
}

const QList<ShapedLine>& TextLayoutCache::shapedLines(Entry& entry, const QPainter& painter)
{
    const Qt::LayoutDirection direction = painter.layoutDirection();
    // Lines are shaped again when none exist, when the painter's font differs, or when the first
    // line's direction differs. An empty list cannot show a direction, but it holds nothing to
    // draw anyway.
    if (!entry.lines || entry.linesFont != painter.font()
        || (!entry.lines->isEmpty() && entry.lines->front().direction() != direction)) {
        entry.linesFont = painter.font();
        QList<ShapedLine> lines;
        lines.reserve(entry.block.runs.size());
        for (const TextRun& run : entry.block.runs)
            lines.append(ShapedLine(run.text, entry.linesFont, painter.device(), direction));
        entry.lines = std::move(lines);
    }
    return *entry.lines;
}
