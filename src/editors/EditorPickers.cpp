/*
 * Keeps one process-wide EditorPickers, built on first use from Qt's colour and font dialogs;
 * editorPickers() returns it so its members can be replaced. chooseColor and chooseFont always
 * call through it. The file also converts TColor values to QColor, with a top byte of 0xFF meaning
 * a palette role, and converts between TColor and "$"-prefixed hexadecimal text.
 */
#include "editors/EditorPickers.h"

#include "graphics/TFont.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFontDialog>
#include <QPalette>

EditorPickers platformPickers()
{
    EditorPickers pickers;
    pickers.chooseColor = [](QWidget* parent, TColor& color) {
        const QColor chosen = QColorDialog::getColor(toQColor(color), parent);
        // QColorDialog returns an invalid colour when cancelled.
        if (!chosen.isValid())
            return false;
        color = fromQColor(chosen);
        return true;
    };
    pickers.chooseFont = [](QWidget* parent, TFontData& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font.toQFont(), parent);
        if (!ok)
            return false;
        // QFont carries no colour or charset, so both are taken from the old value.
        TFontData result = TFontData::fromQFont(chosen, font.Color);
        result.Charset = font.Charset;
        font = result;
        return true;
    };
    return pickers;
}

EditorPickers& editorPickers()
{
    // This function-local static is built once, on the first call. Tests may then swap its
    // members.
    static EditorPickers pickers = platformPickers();
    return pickers;
}

bool chooseColor(QWidget* parent, TColor& color)
{
    const auto& pick = editorPickers().chooseColor;
    // An empty picker function counts as a cancel.
    return pick && pick(parent, color);
}

bool chooseFont(QWidget* parent, TFontData& font)
{
    const auto& pick = editorPickers().chooseFont;
    return pick && pick(parent, font);
}

bool chooseFont(QWidget* parent, TFont& font)
{
    TFontData data = font.Data();
    if (!chooseFont(parent, data))
        return false;
    font.SetData(data);
    return true;
}

namespace {

// The palette roles closest to the platform's system colour indexes.
QColor systemColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);              // window
    case 8: case 7: case 9: return palette.color(QPalette::Text);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: case 4: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Dark);
    case 17: return palette.color(QPalette::PlaceholderText);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    // Any index not listed falls back to the Window colour.
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(TColor color)
{
    const quint32 value = quint32(color);
    // Example: 0xFF00000F has top byte 0xFF, so index 15 gives the palette's Button colour.
    if ((value >> 24) == 0xFF)
        return systemColor(int(value & 0xFF));
    // The low byte is red, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80, blue
    // 0xFF.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TColor fromQColor(const QColor& color)
{
    // Alpha is dropped and the top byte stays 0, so the result is never read back as a palette
    // colour.
    return TColor(quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red()));
}

QString colorHexText(TColor color)
{
    // Eight zero-padded upper-case digits: 0xFF gives "$000000FF".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool colorFromHexText(const QString& text, TColor& color)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('$')))
        digits = digits.mid(1);
    else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    // An empty value, including a bare "$", is rejected. More than eight digits would not fit in
    // 32 bits.
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok)
        return false;
    color = TColor(value);
    return true;
}
