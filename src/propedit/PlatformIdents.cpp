#include "propedit/PlatformIdents.h"

#include <QApplication>
#include <QPalette>

#include <span>

namespace {

// Standard colours first, then the system colours (0x80000000 + index).
constexpr PlatformIdent kColors[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {int(0x80000000), "clScrollBar"}, {int(0x80000001), "clBackground"},
    {int(0x80000002), "clActiveCaption"}, {int(0x80000003), "clInactiveCaption"},
    {int(0x80000004), "clMenu"}, {int(0x80000005), "clWindow"}, {int(0x80000006), "clWindowFrame"},
    {int(0x80000007), "clMenuText"}, {int(0x80000008), "clWindowText"},
    {int(0x80000009), "clCaptionText"}, {int(0x8000000A), "clActiveBorder"},
    {int(0x8000000B), "clInactiveBorder"}, {int(0x8000000C), "clAppWorkSpace"},
    {int(0x8000000D), "clHighlight"}, {int(0x8000000E), "clHighlightText"},
    {int(0x8000000F), "clBtnFace"}, {int(0x80000010), "clBtnShadow"}, {int(0x80000011), "clGrayText"},
    {int(0x80000012), "clBtnText"}, {int(0x80000013), "clInactiveCaptionText"},
    {int(0x80000014), "clBtnHighlight"}, {int(0x80000015), "cl3DDkShadow"},
    {int(0x80000016), "cl3DLight"}, {int(0x80000017), "clInfoText"}, {int(0x80000018), "clInfoBk"},
    {int(0x8000001A), "clHotLight"}, {int(0x8000001B), "clGradientActiveCaption"},
    {int(0x8000001C), "clGradientInactiveCaption"}, {int(0x8000001D), "clMenuHighlight"},
    {int(0x8000001E), "clMenuBar"},
    {int(0x1FFFFFFF), "clNone"}, {int(0x20000000), "clDefault"},
};

constexpr PlatformIdent kCursors[] = {
    {0, "crDefault"}, {-1, "crNone"}, {-2, "crArrow"}, {-3, "crCross"}, {-4, "crIBeam"},
    {-6, "crSizeNESW"}, {-7, "crSizeNS"}, {-8, "crSizeNWSE"}, {-9, "crSizeWE"},
    {-10, "crUpArrow"}, {-11, "crHourGlass"}, {-12, "crDrag"}, {-13, "crNoDrop"},
    {-14, "crHSplit"}, {-15, "crVSplit"}, {-16, "crMultiDrag"}, {-17, "crSQLWait"},
    {-18, "crNo"}, {-19, "crAppStart"}, {-20, "crHelp"}, {-21, "crHandPoint"}, {-22, "crSizeAll"},
};

constexpr PlatformIdent kCharsets[] = {
    {0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"}, {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},
    {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
    {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"}, {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"}, {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"}, {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

QStringList namesOf(std::span<const PlatformIdent> table)
{
    QStringList names;
    for (const PlatformIdent& i : table)
        names << QString::fromLatin1(i.name);
    return names;
}

std::optional<QString> toIdent(std::span<const PlatformIdent> table, int value)
{
    for (const PlatformIdent& i : table)
        if (i.value == value)
            return QString::fromLatin1(i.name);
    return std::nullopt;
}

std::optional<int> toValue(std::span<const PlatformIdent> table, const QString& name)
{
    for (const PlatformIdent& i : table)
        if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return i.value;
    return std::nullopt;
}

int fromQColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

namespace PlatformIdents {

QStringList colorNames() { return namesOf(kColors); }
std::optional<QString> colorToIdent(int color) { return toIdent(kColors, color); }
std::optional<int> identToColor(const QString& name) { return toValue(kColors, name); }

QStringList cursorNames() { return namesOf(kCursors); }
std::optional<QString> cursorToIdent(int cursor) { return toIdent(kCursors, cursor); }
std::optional<int> identToCursor(const QString& name) { return toValue(kCursors, name); }

QStringList charsetNames() { return namesOf(kCharsets); }
std::optional<QString> charsetToIdent(int charset) { return toIdent(kCharsets, charset); }
std::optional<int> identToCharset(const QString& name) { return toValue(kCharsets, name); }

int resolveColor(int color)
{
    if ((quint32(color) & 0xFF000000u) == 0)
        return color;
    if ((quint32(color) & 0xFF000000u) != 0x80000000u)
        return 0;   // clNone, clDefault: nothing to paint with; black
    const QPalette palette = QApplication::palette();
    switch (color & 0xFF) {
    case 0x05: case 0x18: return fromQColor(palette.color(QPalette::Base));
    case 0x08: case 0x07: case 0x12: case 0x17: return fromQColor(palette.color(QPalette::Text));
    case 0x0D: case 0x1D: return fromQColor(palette.color(QPalette::Highlight));
    case 0x0E: return fromQColor(palette.color(QPalette::HighlightedText));
    case 0x10: return fromQColor(palette.color(QPalette::Dark));
    case 0x11: return fromQColor(palette.color(QPalette::PlaceholderText));
    case 0x14: case 0x16: return fromQColor(palette.color(QPalette::Light));
    case 0x15: return fromQColor(palette.color(QPalette::Shadow));
    default: return fromQColor(palette.color(QPalette::Button));
    }
}

} // namespace PlatformIdents
