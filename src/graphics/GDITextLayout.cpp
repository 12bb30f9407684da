/*
 * Turns a text and a font into positioned runs and the box they occupy, measured against a fixed
 * 96 dpi image. LayoutText derives a padding from the em and hands over to the horizontal or
 * vertical layout. The horizontal path splits the text into paragraphs, wraps each greedily, then
 * stacks the lines by line spacing and aligns each one. The vertical path cuts paragraphs into
 * columns of characters placed right to left. MakeQFont converts font data into a QFont that keeps
 * its em height in pixels on any device.
 */
#include "graphics/GDITextLayout.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cstdlib>

const QPaintDevice* MeasureDevice()
{
    // Built once on first call; metrics taken against it do not depend on the screen's resolution.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);   // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

int PointsOf(const TFontData& font)
{
    const int points = std::abs(font.size());
    // A height too small to make a point still makes a (tiny) font.
    return points > 0 || font.Height == 0 ? points : 1;
}

QFont MakeQFont(const TFontData& font, qreal emPixels, const QPaintDevice* device)
{
    QFont f(font.Name);
    const int dpi = device ? device->logicalDpiY() : 96;
    // Pixels become points at the device's dpi: 20 em pixels give 15 points at 96 dpi and 10
    // points at 144 dpi, both drawing 20 pixels tall. The 0.5 floor keeps the size positive.
    f.setPointSizeF(std::max<qreal>(emPixels, 0.5) * 72.0 / (dpi > 0 ? dpi : 96));
    f.setBold(font.Style & TFontData::Bold);
    f.setItalic(font.Style & TFontData::Italic);
    f.setUnderline(font.Style & TFontData::Underline);
    f.setStrikeOut(font.Style & TFontData::StrikeOut);
    if (emPixels <= EmPixelsOfPoints(10))
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

namespace {

bool isIdeograph(QChar c)
{
    const char16_t u = c.unicode();
    // Characters in the tested ranges, and any surrogate half, count as places where a line may
    // break before or after.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF)
           || (u >= 0xFF00 && u <= 0xFFEF) || c.isSurrogate();
}

struct Line {
    QString text;
    // Left at -1 for wrapped lines; layoutHorizontal measures those later.
    qreal width = -1;   // the advance when already measured
};

// Splits one paragraph into lines no wider than `width` (greedy; a word longer than
// the width is broken between characters).
QList<Line> wrapParagraph(const QString& text, const QFontMetricsF& fm, qreal width)
{
    QList<Line> lines;
    if (width <= 0) {
        lines << Line{text};
        return lines;
    }
    // Measuring shapes the text: the width is kept for the line's placement.
    const qreal whole = fm.horizontalAdvance(text);
    if (whole <= width) {
        lines << Line{text, whole};
        return lines;
    }
    int start = 0;
    while (start < text.size()) {
        qreal w = 0;
        int lastBreak = -1;   // index after which the line may end
        int i = start;
        for (; i < text.size(); ++i) {
            // A surrogate pair is measured and stepped over as one unit, so a character is never
            // split between lines.
            const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const qreal adv = fm.horizontalAdvance(text.mid(i, len));
            // Overflow ends the line only once it holds a character, so each pass makes progress,
            // and never on a blank; blanks may hang past the width and are trimmed below.
            if (w + adv > width && i > start && !text[i].isSpace())
                break;
            w += adv;
            if (text[i].isSpace() || isIdeograph(text[i])
                || (i + len < text.size() && isIdeograph(text[i + len])))
                lastBreak = i + len - 1;
            i += len - 1;
        }
        int end = i;   // exclusive
        // On overflow the line ends at the last break point if one was found, else at the
        // overflowing character. "hello world" in a width fitting "hello wo" breaks after the
        // blank, giving "hello" and then "world".
        if (i < text.size() && lastBreak >= start)
            end = lastBreak + 1;
        QString line = text.mid(start, end - start);
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        lines << Line{line};
        start = end;
        // Only ASCII spaces are skipped at the start of the next line; other blanks stay.
        while (start < text.size() && text[start] == QLatin1Char(' '))
            ++start;
    }
    return lines;
}

QStringList paragraphs(const QString& text)
{
    QString t = text;
    // CRLF is replaced first, so it becomes one line break rather than two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty paragraphs stay in the list, so blank lines keep their height.
    return t.split(QLatin1Char('\n'));
}

qreal alignedStart(qreal start, qreal available, qreal size, int align, bool bounded)
{
    // An unbounded direction ignores alignment and starts at the rectangle's edge.
    if (!bounded)
        return start;
    switch (align) {
    case 1: return start + available - size;
    case 2: return start + (available - size) / 2;
    default: return start;
    }
}

TextBlock layoutHorizontal(const QString& text, const QFontMetricsF& fm, const QRectF& rect,
                           const TextPlacement& p, qreal pad)
{
    TextBlock block;
    const bool boundedW = rect.width() > 0;
    const bool boundedH = rect.height() > 0;
    QList<Line> lines;
    for (const QString& para : paragraphs(text))
        lines += wrapParagraph(para, fm, boundedW ? rect.width() - 2 * pad : 0);

    const qreal lineStep = fm.lineSpacing();
    const qreal blockH = lines.size() * lineStep;
    // Vertical placement of the block: top, centre or bottom (layout 0, 1, 2).
    const int vAlign = p.layout == 1 ? 2 : p.layout == 2 ? 1 : 0;
    const qreal top = alignedStart(rect.top(), rect.height(), blockH, vAlign, boundedH);
    qreal maxW = 0;
    QList<qreal> widths;
    for (const Line& line : lines) {
        widths << (line.width >= 0 ? line.width : fm.horizontalAdvance(line.text));
        maxW = std::max(maxW, widths.back());
    }
    qreal minX = 1e9, maxX = -1e9;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal w = widths[i] + 2 * pad;
        const qreal x = alignedStart(rect.left(), rect.width(), w, p.alignment, boundedW);
        // The x origin sits after the left pad; y is the baseline, the line's top plus the ascent.
        block.runs << TextRun{lines[i].text, QPointF(x + pad, top + i * lineStep + fm.ascent())};
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + w);
    }
    // Empty text still produced one empty run above; it is dropped and the box has zero size at
    // the rectangle's corner.
    if (text.isEmpty())
        return TextBlock{{}, QRectF(rect.topLeft(), QSizeF(0, 0))};
    block.bounds = QRectF(minX, top, maxX - minX, blockH);
    return block;
}

// Characters top to bottom in columns that run from right to left; the alignment
// places characters along a column, the layout places the columns across.
TextBlock layoutVertical(const QString& text, const QFontMetricsF& fm, const QRectF& rect,
                         const TextPlacement& p, qreal pad)
{
    TextBlock block;
    if (text.isEmpty())
        return TextBlock{{}, QRectF(rect.topLeft(), QSizeF(0, 0))};
    const qreal step = fm.height();
    const qreal colW = fm.lineSpacing();
    const bool boundedW = rect.width() > 0;
    const bool boundedH = rect.height() > 0;
    // Characters per column: height 100, pad 2 and step 16 give int(96 / 16) = 6, never below 1; 0
    // means unbounded, one column per paragraph.
    const int perColumn = boundedH ? std::max(1, int((rect.height() - 2 * pad) / step)) : 0;

    QList<QStringList> columns;
    for (const QString& para : paragraphs(text)) {
        QStringList chars;
        for (int i = 0; i < para.size(); ++i) {
            const int len = para[i].isHighSurrogate() && i + 1 < para.size() ? 2 : 1;
            chars << para.mid(i, len);
            i += len - 1;
        }
        if (chars.isEmpty()) {
            // An empty paragraph still takes up a column.
            columns << QStringList();
            continue;
        }
        for (int i = 0; i < chars.size(); i += perColumn > 0 ? perColumn : int(chars.size()))
            columns << chars.mid(i, perColumn > 0 ? perColumn : chars.size());
    }
    const qreal blockW = columns.size() * colW;
    // Columns: near (layout top) is the right-hand side.
    const int across = p.layout == 1 ? 2 : p.layout == 0 ? 1 : 0;
    const qreal left = alignedStart(rect.left(), rect.width(), blockW, across, boundedW);
    qreal minY = 1e9, maxY = -1e9;
    for (int c = 0; c < columns.size(); ++c) {
        // Column 0 is the rightmost; each later one steps a column width to the left.
        const qreal colLeft = left + blockW - (c + 1) * colW;
        const qreal h = columns[c].size() * step + 2 * pad;
        const qreal top = alignedStart(rect.top(), rect.height(), h, p.alignment, boundedH);
        for (int j = 0; j < columns[c].size(); ++j) {
            const QString& ch = columns[c][j];
            // Each character is centred across its column by its own advance.
            const qreal x = colLeft + (colW - fm.horizontalAdvance(ch)) / 2;
            block.runs << TextRun{ch, QPointF(x, top + pad + j * step + fm.ascent())};
        }
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + h);
    }
    block.bounds = QRectF(left, minY, blockW, maxY - minY);
    return block;
}

} // namespace

TextBlock LayoutText(const QString& text, const QFont& font, const QPaintDevice* device,
                     const QRectF& rect, const TextPlacement& placement)
{
    const QFontMetricsF fm(font, device);
    // Like the platform's default string format, text keeps a sixth of an em clear at
    // both ends of its lines.
    const int dpi = device ? device->logicalDpiY() : 96;
    // A sixth of the em in pixels: 12 points at 96 dpi is a 16-pixel em, so pad ≈ 2.67.
    const qreal pad = font.pointSizeF() * dpi / 72.0 / 6.0;
    return placement.vertical ? layoutVertical(text, fm, rect, placement, pad)
                              : layoutHorizontal(text, fm, rect, placement, pad);
}
