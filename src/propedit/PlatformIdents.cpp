/*
 * Maps colour, cursor and character-set values to and from their identifiers by querying
 * StreamIdents under the type names "TColor", "TCursor" and "TFontCharset". The identifiers are
 * converted between Latin-1 bytes and QString. resolveColor turns a stored colour into a paintable
 * 0x00BBGGRR value, taking system colours from the application palette.
 */
#include "propedit/PlatformIdents.h"

#include "rtti/StreamIdents.h"

#include <QApplication>
#include <QPalette>

namespace {

QStringList namesOf(const char* type)
{
    QStringList names;
    // The names keep the order in which StreamIdents lists them.
    for (const StreamIdents::NamedValue& v : StreamIdents::namedValues(type))
        names << QString::fromLatin1(v.name);
    return names;
}

std::optional<QString> toIdent(const char* type, int value)
{
    if (const std::optional<QByteArray> ident = StreamIdents::identOf(type, value))
        return QString::fromLatin1(*ident);
    return std::nullopt;
}

std::optional<int> toValue(const char* type, const QString& name)
{
    // The 64-bit value from StreamIdents is narrowed to int.
    if (const std::optional<qint64> v = StreamIdents::valueOf(type, name.toLatin1()))
        return int(*v);
    return std::nullopt;
}

int fromQColor(const QColor& c)
{
    // The result is packed with red in the low byte to match the 0x00BBGGRR layout that qColor
    // unpacks.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

namespace PlatformIdents {

QStringList colorNames() { return namesOf("TColor"); }
std::optional<QString> colorToIdent(int color) { return toIdent("TColor", color); }
std::optional<int> identToColor(const QString& name) { return toValue("TColor", name); }

QStringList cursorNames() { return namesOf("TCursor"); }
std::optional<QString> cursorToIdent(int cursor) { return toIdent("TCursor", cursor); }
std::optional<int> identToCursor(const QString& name) { return toValue("TCursor", name); }

QStringList charsetNames() { return namesOf("TFontCharset"); }
std::optional<QString> charsetToIdent(int charset) { return toIdent("TFontCharset", charset); }
std::optional<int> identToCharset(const QString& name) { return toValue("TFontCharset", name); }

int resolveColor(int color)
{
    // The top byte selects the case. For example, 0x00FF8000 has 0 and is returned as it is,
    // 0x12345678 has neither 0 nor 0xFF and yields 0, and 0xFF000010 takes the switch below.
    const quint32 high = quint32(color) & 0xFF000000u;
    if (high == 0)
        return color;
    if (high != 0xFF000000u)
        return 0;
    const QPalette palette = QApplication::palette();
    // The low byte picks a palette role. For example, 0xFF000010 gives 16, which maps to the Dark
    // role; any low byte without a case paints as the Button colour.
    switch (color & 0xFF) {
    case 5: case 24: return fromQColor(palette.color(QPalette::Base));               // window, info
    case 7: case 8: case 18: case 23: return fromQColor(palette.color(QPalette::Text));
    case 13: case 29: return fromQColor(palette.color(QPalette::Highlight));
    case 14: return fromQColor(palette.color(QPalette::HighlightedText));
    case 16: return fromQColor(palette.color(QPalette::Dark));                       // button shadow
    case 17: return fromQColor(palette.color(QPalette::PlaceholderText));           // grey text
    case 20: case 22: return fromQColor(palette.color(QPalette::Light));
    case 21: return fromQColor(palette.color(QPalette::Shadow));
    default: return fromQColor(palette.color(QPalette::Button));
    }
}

} // namespace PlatformIdents
