/*
 * Implements the editors for colour, cursor, character-set, pen-style and brush-style properties
 * on top of the integer and enumeration editors. The colour, cursor and character-set editors
 * convert between the stored integer and text through PlatformIdents. When the text is no known
 * identifier, they fall back to the inherited integer parsing, and they offer the known
 * identifiers as their value list. The colour, cursor, pen and brush editors also measure and
 * paint their own list entries. A measure call sets or grows the height and width; the draw call
 * then fills the row, reserves a sample area at the left and writes the text after it, saving and
 * restoring the painter around its changes.
 */
#include "propedit/PropEditors.h"

#include "propedit/EditorSupport.h"
#include "propedit/PlatformIdents.h"
#include "propedit/PropertyDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <climits>
#include <functional>

DF_DEFINE_PROPEDITOR(TDFColorPropEditor, TDFIntegerPropEditor)
DF_DEFINE_PROPEDITOR(TDFCursorPropEditor, TDFIntegerPropEditor)
DF_DEFINE_PROPEDITOR(TDFFontCharsetPropEditor, TDFIntegerPropEditor)
DF_DEFINE_PROPEDITOR(TDFPenStylePropEditor, TDFEnumPropEditor)
DF_DEFINE_PROPEDITOR(TDFBrushStylePropEditor, TDFEnumPropEditor)

namespace {

// Resolves system colours to palette colours first, then unpacks the 0x00BBGGRR layout with red in
// the low byte. For example, 0x000000FF gives QColor(255, 0, 0).
QColor qColor(int tcolor)
{
    const int rgb = PlatformIdents::resolveColor(tcolor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// "Wg" has both a capital and a descender, so the bounding height covers the full line of text.
int textHeight(const QFontMetrics& fm)
{
    return fm.boundingRect(QStringLiteral("Wg")).height();
}

// The part of a list entry before "=" is its caption, the part after it its value.
QString entryValue(const QString& entry)
{
    // Only the first "=" splits the entry, so "A=B=C" gives the value "B=C"; an entry without "="
    // is its own value and caption.
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.mid(eq + 1);
}

QString entryCaption(const QString& entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.left(eq);
}

} // namespace

// --- Colour ---

QString TDFColorPropEditor::Value() const
{
    // The ordinal is cast to quint32 so that negative values, which are system colours with high
    // byte 0xFF, print as eight hex digits. For example, -16777211 becomes "$FF000005" and 255
    // becomes "$000000FF".
    return QStringLiteral("$%1").arg(quint32(GetOrdValue()), 8, 16, QLatin1Char('0')).toUpper();
}

void TDFColorPropEditor::SetValue(const QString& text)
{
    // A list entry may arrive as "caption=value"; only the value part is parsed.
    const QString value = entryValue(text);
    if (const std::optional<int> color = PlatformIdents::identToColor(value.trimmed())) {
        SetOrdValue(*color);
        return;
    }
    // The editor shows every colour as eight hex digits, system colours too; typing
    // back what it shows must be accepted, so hexadecimal covers all 32 bits.
    const std::optional<qint64> v = ParseInteger(value);
    const QString t = value.trimmed();
    const bool hex = t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // Only a hex value above INT_MAX and within 32 bits takes this path. For example, 0xFF000005
    // is stored as the signed pattern -16777211, while decimal text of that size goes to the
    // integer editor's own range check.
    if (hex && v && *v > INT_MAX && *v <= qint64(0xFFFFFFFF)) {
        SetOrdValue(qint32(quint32(*v)));
        return;
    }
    TDFIntegerPropEditor::SetValue(value);
}

void TDFColorPropEditor::GetValues(QStringList& list) const
{
    list << PlatformIdents::colorNames();
}

void TDFColorPropEditor::Edit(QWidget* parent)
{
    // Without an installed colour dialog, Edit does nothing.
    const auto& hook = PropertyDialogs::installed().chooseColor;
    if (!hook)
        return;
    TColor color = TColor(GetOrdValue());
    // The hook edits the colour in place and returns whether it was accepted; only then is the
    // property written.
    if (hook(parent, color))
        SetOrdValue(color);
}

void TDFColorPropEditor::ListMeasureHeight(const QString&, const QFontMetrics& canvas, int& height) const
{
    // The extra 2 pixels match the 1-pixel text offset at the top of the drawn entry.
    height = textHeight(canvas) + 2;
}

void TDFColorPropEditor::ListMeasureWidth(const QString& value, const QFontMetrics& canvas, int& width) const
{
    // The swatch takes 50 pixels before the caption.
    width = std::max(width, 51 + canvas.horizontalAdvance(entryCaption(value)) + 4);
}

void TDFColorPropEditor::ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                                       bool selected) const
{
    const QPalette palette = QApplication::palette();
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    canvas.save();
    canvas.fillRect(rect, background);
    // The frame is drawn in the background colour itself, so the row edge blends in rather than
    // showing a border.
    canvas.setPen(background);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));

    // Text that is neither a colour identifier nor an integer leaves 0, which paints as black.
    int color = 0;
    const QString colorText = entryValue(value).trimmed();
    if (const std::optional<int> c = PlatformIdents::identToColor(colorText))
        color = *c;
    else if (const std::optional<qint64> v = ParseInteger(colorText))
        color = qint32(quint32(*v));
    const QColor swatch = qColor(color);
    const QRect swatchRect(rect.left(), rect.top(), 50, rect.height());
    canvas.fillRect(swatchRect, swatch);
    // A bright swatch gets a black frame so its edge stays visible on a light background.
    // Otherwise the frame takes the swatch's own colour and merges into it.
    const bool light = swatch.red() > 192 || swatch.green() > 192 || swatch.blue() > 192;
    canvas.setPen(light ? QColor(Qt::black) : swatch);
    canvas.drawRect(swatchRect.adjusted(0, 0, -1, -1));

    canvas.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The baseline sits at top + 1 + ascent, which matches the 2 extra pixels that
    // ListMeasureHeight adds.
    canvas.drawText(QPoint(rect.left() + 51, rect.top() + 1 + canvas.fontMetrics().ascent()),
                    entryCaption(value));
    canvas.restore();
}

// --- Cursor ---

namespace {
constexpr int kCursorSize = 32;
}

QString TDFCursorPropEditor::Value() const
{
    const int v = int(GetOrdValue());
    // Values without an identifier show as plain decimal numbers, which SetValue accepts back
    // through the integer editor.
    return PlatformIdents::cursorToIdent(v).value_or(QString::number(v));
}

void TDFCursorPropEditor::SetValue(const QString& text)
{
    // Identifiers take precedence, and any other text is handled by the integer editor, which may
    // throw on invalid input.
    if (const std::optional<int> c = PlatformIdents::identToCursor(text.trimmed())) {
        SetOrdValue(*c);
        return;
    }
    TDFIntegerPropEditor::SetValue(text);
}

void TDFCursorPropEditor::GetValues(QStringList& list) const
{
    list << PlatformIdents::cursorNames();
}

void TDFCursorPropEditor::ListMeasureHeight(const QString&, const QFontMetrics& canvas, int& height) const
{
    // A row is never shorter than the 36-pixel cursor area, even with a small font.
    height = std::max(textHeight(canvas), kCursorSize + 4);
}

void TDFCursorPropEditor::ListMeasureWidth(const QString&, const QFontMetrics&, int& width) const
{
    // Unlike the colour editor, this adds to the width handed in rather than taking a maximum.
    width += kCursorSize + 4;
}

void TDFCursorPropEditor::ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                                        bool selected) const
{
    // Qt offers no picture of the platform's cursors; the place of one stays empty.
    const QPalette palette = QApplication::palette();
    canvas.save();
    canvas.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    canvas.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The text starts one pixel past the 36-pixel cursor area.
    canvas.drawText(rect.adjusted(kCursorSize + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
    canvas.restore();
}

// --- Character set ---

QString TDFFontCharsetPropEditor::Value() const
{
    const int v = int(GetOrdValue());
    // A number without a charset identifier is shown in decimal.
    return PlatformIdents::charsetToIdent(v).value_or(QString::number(v));
}

void TDFFontCharsetPropEditor::SetValue(const QString& text)
{
    // Input is trimmed before the identifier lookup; the integer fallback receives the untrimmed
    // text.
    if (const std::optional<int> c = PlatformIdents::identToCharset(text.trimmed())) {
        SetOrdValue(*c);
        return;
    }
    TDFIntegerPropEditor::SetValue(text);
}

void TDFFontCharsetPropEditor::GetValues(QStringList& list) const
{
    list << PlatformIdents::charsetNames();
}

// --- Pen and brush styles ---

namespace {

Qt::PenStyle penStyleOf(const QString& ident)
{
    if (ident == QLatin1String("psDash")) return Qt::DashLine;
    if (ident == QLatin1String("psDot")) return Qt::DotLine;
    if (ident == QLatin1String("psDashDot")) return Qt::DashDotLine;
    if (ident == QLatin1String("psDashDotDot")) return Qt::DashDotDotLine;
    if (ident == QLatin1String("psClear")) return Qt::NoPen;
    // Any identifier not matched above, including an unknown one, draws as a solid line.
    return Qt::SolidLine;
}

Qt::BrushStyle brushStyleOf(const QString& ident)
{
    if (ident == QLatin1String("bsClear")) return Qt::NoBrush;
    if (ident == QLatin1String("bsHorizontal")) return Qt::HorPattern;
    if (ident == QLatin1String("bsVertical")) return Qt::VerPattern;
    if (ident == QLatin1String("bsFDiagonal")) return Qt::FDiagPattern;
    if (ident == QLatin1String("bsBDiagonal")) return Qt::BDiagPattern;
    if (ident == QLatin1String("bsCross")) return Qt::CrossPattern;
    if (ident == QLatin1String("bsDiagCross")) return Qt::DiagCrossPattern;
    // Any identifier not matched above draws as a solid fill.
    return Qt::SolidPattern;
}

// The sample box at the left of an entry and the identifier after it.
void drawSampleEntry(const QString& value, QPainter& canvas, const QRect& rect, bool selected,
                     int sampleWidth, const std::function<void(const QRect&)>& drawSample)
{
    const QPalette palette = QApplication::palette();
    canvas.save();
    canvas.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    // The box is inset 1 pixel on each side, so its width is sampleWidth − 2.
    const QRect box(rect.left() + 1, rect.top() + 1, sampleWidth - 2, rect.height() - 2);
    // The box always gets the base colour, even on a selected row, so the sample is drawn against
    // the normal background.
    canvas.fillRect(box, palette.color(QPalette::Base));
    // The sample is drawn before the frame, so the frame lies on top of the sample's edges.
    drawSample(box);
    canvas.setPen(palette.color(QPalette::Text));
    // The brush is cleared so that drawRect outlines the box instead of filling over the sample.
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
    canvas.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    canvas.drawText(rect.adjusted(sampleWidth + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
    canvas.restore();
}

} // namespace

void TDFPenStylePropEditor::ListMeasureHeight(const QString&, const QFontMetrics& canvas, int& height) const
{
    height = textHeight(canvas) + 2;
}

void TDFPenStylePropEditor::ListMeasureWidth(const QString&, const QFontMetrics& canvas, int& width) const
{
    // This reserves twice the text height for the sample, in addition to the width handed in.
    width += 2 * textHeight(canvas);
}

void TDFPenStylePropEditor::ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                                          bool selected) const
{
    // The pen sample is two row heights wide, giving room for the dash patterns to repeat.
    drawSampleEntry(value, canvas, rect, selected, 2 * rect.height(), [&](const QRect& box) {
        // The pen uses the text colour and a width of 2; "psClear" maps to Qt::NoPen, so its box
        // stays empty.
        QPen pen(QApplication::palette().color(QPalette::Text), 2, penStyleOf(value));
        canvas.setPen(pen);
        const int y = box.center().y();
        canvas.drawLine(box.left(), y, box.right(), y);
    });
}

void TDFBrushStylePropEditor::ListMeasureHeight(const QString&, const QFontMetrics& canvas, int& height) const
{
    height = textHeight(canvas) + 2;
}

void TDFBrushStylePropEditor::ListMeasureWidth(const QString&, const QFontMetrics& canvas, int& width) const
{
    width += 2 * textHeight(canvas);
}

void TDFBrushStylePropEditor::ListDrawValue(const QString& value, QPainter& canvas, const QRect& rect,
                                            bool selected) const
{
    // The brush sample is a square as wide as the row is high.
    drawSampleEntry(value, canvas, rect, selected, rect.height(), [&](const QRect& box) {
        const Qt::BrushStyle style = brushStyleOf(value);
        // For a clear brush the box keeps the plain base colour that drawSampleEntry filled it
        // with.
        if (style != Qt::NoBrush)
            canvas.fillRect(box, QBrush(QApplication::palette().color(QPalette::Text), style));
    });
}
