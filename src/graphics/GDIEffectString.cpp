/*
 * Converts a TAEffect to and from a fixed-width hexadecimal text of 18 fields whose widths, in
 * kWidths, add up to 62 digits. Writing pads each value with zeros and keeps only its last width
 * digits. Reading cuts the text at the same widths and parses every field before any is applied.
 * It then applies the values through the setters, so the usual change notifications follow.
 */
#include "graphics/GDIEffectString.h"

#include "graphics/GDIEffect.h"

#include <array>

namespace {

// Field widths in digits, in the order they are written.
constexpr std::array<int, 18> kWidths = {1, 8, 4, 4, 4, 1, 8, 8, 1, 1, 1, 8, 2, 1, 4, 4, 1, 1};

QString hex(quint32 value, int width)
{
    // Keeps the low digits when a value is too wide: 0x1FF at width 2 becomes "FF".
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper().right(width);
}

// Hexadecimal digits only: no sign, prefix or blanks.
bool parseHex(const QString& field, quint32& value)
{
    // Any non-ASCII character, including other scripts' digits, is refused; each digit shifts in 4
    // bits, so "1F" gives 1 and then 31. Fields are at most 8 digits, so they fit in 32 bits.
    value = 0;
    for (QChar c : field) {
        const int d = c.isDigit() ? c.digitValue()
                      : (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                          ? c.toUpper().unicode() - 'A' + 10
                          : -1;
        if (d < 0 || c.unicode() > 127)
            return false;
        value = value << 4 | quint32(d);
    }
    return true;
}

} // namespace

QString EffectToString(const TAEffect& e)
{
    const TAAShadow& s = *e.Shadow();
    const TAAGradual& g = *e.Gradual();
    const TAAOutline& o = *e.Outline();
    const std::array<quint32, 18> values = {
        s.Enabled(), quint32(s.Color()), quint32(s.Alpha()), quint32(s.OffsetX()),
        quint32(s.OffsetY()), g.Enabled(), quint32(g.StartColor()), quint32(g.EndColor()),
        g.Reverse(), quint32(g.Style()), o.Enabled(), quint32(o.Color()),
        quint32(o.LineSize()), o.Hollow(), quint32(e.Alpha()), quint32(quint16(e.Angle())),
        e.HorzMirror(), e.VertMirror()};
    QString text;
    for (size_t i = 0; i < values.size(); ++i)
        text += hex(values[i], kWidths[i]);
    return text;
}

bool EffectFromString(TAEffect& e, const QString& text)
{
    // An empty text returns before any setter, so nothing is notified.
    if (text.isEmpty())
        return true;
    std::array<quint32, 18> v{};
    int pos = 0;
    for (size_t i = 0; i < kWidths.size(); ++i) {
        // mid past the end gives an empty field, which leaves its value at 0; a field cut short is
        // parsed as it stands, so a trailing "1F" for an 8-digit field reads as 0x1F.
        const QString field = text.mid(pos, kWidths[i]);
        pos += kWidths[i];
        if (field.isEmpty())
            continue;
        if (!parseHex(field, v[i]))
            return false;
    }
    TAAShadow& s = *e.Shadow();
    TAAGradual& g = *e.Gradual();
    TAAOutline& o = *e.Outline();
    // Enabled is set before each sub-effect's other fields: when it is on, each later field that
    // differs raises a change; when it is off, the fields are stored silently.
    s.SetEnabled(v[0] != 0);
    s.SetColor(TColor(v[1]));
    s.SetAlpha(int(v[2] & 0xFF));
    s.SetOffsetX(int(v[3] & 0xFF));
    s.SetOffsetY(int(v[4] & 0xFF));
    g.SetEnabled(v[5] != 0);
    g.SetStartColor(TColor(v[6]));
    g.SetEndColor(TColor(v[7]));
    g.SetReverse(v[8] != 0);
    // A style number above 6 falls back to 0.
    g.SetStyle(Vcl::TGradualStyle(v[9] <= 6 ? v[9] : 0));
    o.SetEnabled(v[10] != 0);
    o.SetColor(TColor(v[11]));
    o.SetLineSize(int(v[12] & 0xFF));
    o.SetHollow(v[13] != 0);
    e.SetAlpha(int(v[14] & 0xFF));
    // The angle travels as 16-bit two's complement: "FFA6" reads back as -90.
    e.SetAngle(int(qint16(quint16(v[15]))));
    e.SetHorzMirror(v[16] != 0);
    e.SetVertMirror(v[17] != 0);
    return true;
}
