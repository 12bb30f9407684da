#pragma once

#include "core/FontText.h"
#include "graphics/GDITextLayout.h"
#include "graphics/ShapedText.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

// The last few text layouts of one renderer, so that measuring a text and then drawing
// it (the rolling display does both for each name of a frame) lays it out and shapes
// it once. Entries are keyed on everything a layout depends on.
class TextLayoutCache {
public:
    // A laid-out text; its lines are shaped on first use.
    struct Entry {
        QString text;
        QString face;
        quint8 style = 0;
        qreal emPixels = 0;
        int dpi = 0;
        int deviceType = 0;
        QRectF rect;
        TextPlacement placement;
        QFont font;
        TextBlock block;
        // Shaped in this font (the painter's, which may carry more than `font`).
        QFont linesFont;
        std::optional<QList<ShapedLine>> lines;
    };

    // Enough for every name of a rolling frame of ten or more, each measured in two
    // fonts with an outline, until the frame draws them.
    static constexpr int Capacity = 32;

    // The layout of `text` in the font made from `font` at `emPixels` (MakeQFont) on the
    // device, in `rect`; laid out now if not kept. The entry stays valid until the next
    // call.
    Entry& layout(const QString& text, const TFontData& font, qreal emPixels,
                  const QPaintDevice* device, const QRectF& rect, const TextPlacement& placement);

    // The entry's lines shaped as the painter, with its current font, would draw them as
    // text; shaped now if not kept.
    static const QList<ShapedLine>& shapedLines(Entry& entry, const QPainter& painter);

private:
    // A font made once keeps its loaded glyph engines: making it again for every text
    // would look them up in the font database each time.
    struct MadeFont {
        QString face;
        quint8 style = 0;
        qreal emPixels = 0;
        int dpi = 0;
        int deviceType = 0;
        QFont font;
    };
    const QFont& fontFor(const TFontData& font, qreal emPixels, const QPaintDevice* device,
                         int dpi, int deviceType);

    std::array<MadeFont, 4> m_fonts;
    int m_nextFont = 0;
    std::vector<Entry> m_entries;
    int m_next = 0;   // once full, the slot the next new layout takes (the oldest)
};
