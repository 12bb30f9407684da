#include "core/FontText.h"

#include "core/SettingsHex.h"
#include "platform/Gbk.h"

#include <QFont>

#include <cmath>
#include <cstdlib>

namespace {

// a * b / c rounded half away from zero; -1 for a zero divisor, as the platform does.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    return int(std::llround(double(qint64(a) * b) / c));
}

constexpr qsizetype kFieldsLength = 32;

} // namespace

int TFontData::size() const
{
    return -mulDiv(Height, 72, PixelsPerInch);
}

void TFontData::setSize(int points)
{
    Height = -mulDiv(points, PixelsPerInch, 72);
}

QFont TFontData::toQFont() const
{
    QFont font(Name);
    const int points = size();
    if (points > 0)
        font.setPointSize(points);
    else if (Height != 0)
        font.setPixelSize(std::abs(Height));
    font.setBold(Style & Bold);
    font.setItalic(Style & Italic);
    font.setUnderline(Style & Underline);
    font.setStrikeOut(Style & StrikeOut);
    font.setFixedPitch(Pitch == 2);
    return font;
}

TFontData TFontData::fromQFont(const QFont& font, TColor color)
{
    TFontData data;
    data.Color = color;
    data.Name = font.family();
    if (font.pointSizeF() > 0)
        data.setSize(qRound(font.pointSizeF()));
    else if (font.pixelSize() > 0)
        data.Height = -font.pixelSize();
    data.Style = (font.bold() ? Bold : 0) | (font.italic() ? Italic : 0)
                 | (font.underline() ? Underline : 0) | (font.strikeOut() ? StrikeOut : 0);
    data.Pitch = font.fixedPitch() ? 2 : 0;
    return data;
}

TFontData makeFont(const QString& name, int points, TColor color, quint8 style)
{
    TFontData font;
    font.Name = name;
    font.setSize(points);
    font.Color = color;
    font.Style = style;
    return font;
}

QString fontToText(const TFontData& font)
{
    // Each field is cut to its width so that an odd value cannot shift the fields after
    // it; the size is kept as 16-bit two's complement for the same reason.
    const qsizetype nameBytes = Gbk::byteLength(font.Name);
    return QString::asprintf("%.8X%.8X%.4X%.4X%.1X%.2X%.1X%.4X", uint(font.Color),
                             uint(font.Height), uint(font.size()) & 0xFFFFu,
                             uint(font.PixelsPerInch) & 0xFFFFu, font.Pitch & 0xFu,
                             uint(font.Charset), font.Style & 0xFu, uint(nameBytes) & 0xFFFFu)
           + font.Name;
}

bool fontFromText(const QString& text, TFontData& font)
{
    if (text.size() <= kFieldsLength)
        return true;

    const QStringView view(text);
    quint32 color, height, size, ppi, pitch, charset, style, nameLength;
    if (!parseHexDigits(view.mid(0, 8), color) || !parseHexDigits(view.mid(8, 8), height)
        || !parseHexDigits(view.mid(16, 4), size) || !parseHexDigits(view.mid(20, 4), ppi)
        || !parseHexDigits(view.mid(24, 1), pitch) || !parseHexDigits(view.mid(25, 2), charset)
        || !parseHexDigits(view.mid(27, 1), style)
        || !parseHexDigits(view.mid(28, 4), nameLength))
        return false;

    // The length counts GBK bytes of the name that follows.
    const QByteArray nameBytes = Gbk::encode(text.mid(kFieldsLength)).left(nameLength);

    font.Color = TColor(color);
    font.Height = qint32(height);
    // The stored size decides the final size, so it is applied for the stored
    // pixels per inch.
    font.PixelsPerInch = int(ppi);
    font.setSize(qint16(size));
    font.Pitch = quint8(pitch);
    font.Charset = quint8(charset);
    font.Style = quint8(style);
    font.Name = Gbk::decode(nameBytes);
    return true;
}
