/*
 * Maps between identifiers and integers for the TColor, TCursor and TFontCharset property types
 * through fixed tables. identOf looks up a value and returns the first matching name in table
 * order. valueOf matches a name without regard to case, and namedValues copies a whole table. Any
 * other type name selects an empty table, so both lookups return none and the list is empty.
 */
#include "rtti/StreamIdents.h"

#include <span>

namespace StreamIdents {

namespace {

// System colours carry 0xFF in the high byte and the system colour index below it.
constexpr qint64 sys(int index) { return qint64(qint32(0xFF000000u | unsigned(index))); }

// Plain colours are 0x00BBGGRR: clRed is 0x0000FF and clBlue 0xFF0000. System colours go through
// sys, and the qint32 cast makes them negative: sys(5) is 0xFF000005, stored as -16777211.
constexpr NamedValue kColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clScrollBar", sys(0)}, {"clBackground", sys(1)}, {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)}, {"clMenu", sys(4)}, {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)}, {"clMenuText", sys(7)}, {"clWindowText", sys(8)},
    {"clCaptionText", sys(9)}, {"clActiveBorder", sys(10)}, {"clInactiveBorder", sys(11)},
    {"clAppWorkSpace", sys(12)}, {"clHighlight", sys(13)}, {"clHighlightText", sys(14)},
    {"clBtnFace", sys(15)}, {"clBtnShadow", sys(16)}, {"clGrayText", sys(17)},
    {"clBtnText", sys(18)}, {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)}, {"cl3DDkShadow", sys(21)}, {"cl3DLight", sys(22)},
    {"clInfoText", sys(23)}, {"clInfoBk", sys(24)}, {"clHotLight", sys(26)},
    {"clGradientActiveCaption", sys(27)}, {"clGradientInactiveCaption", sys(28)},
    {"clMenuHighlight", sys(29)}, {"clMenuBar", sys(30)},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
};

// crSizeAll first: it is the name written for -22 (crSize is an older alias).
constexpr NamedValue kCursors[] = {
    {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4},
    {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9},
    {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12}, {"crNoDrop", -13},
    {"crHSplit", -14}, {"crVSplit", -15}, {"crMultiDrag", -16}, {"crSQLWait", -17},
    {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20}, {"crHandPoint", -21},
    {"crSizeAll", -22}, {"crSize", -22},
};

// Every value is within 0 to 255.
constexpr NamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77}, {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// The type name must match exactly, including case.
std::span<const NamedValue> table(const QByteArray& typeName)
{
    if (typeName == "TColor")
        return kColors;
    if (typeName == "TCursor")
        return kCursors;
    if (typeName == "TFontCharset")
        return kCharsets;
    return {};
}

} // namespace

std::optional<QByteArray> identOf(const QByteArray& typeName, qint64 value)
{
    // The first entry with the value wins, so of two names for one value only the earlier is ever
    // returned.
    for (const NamedValue& v : table(typeName))
        if (v.value == value)
            return QByteArray(v.name);
    return std::nullopt;
}

std::optional<qint64> valueOf(const QByteArray& typeName, const QByteArray& ident)
{
    for (const NamedValue& v : table(typeName))
        if (ident.compare(v.name, Qt::CaseInsensitive) == 0)
            return v.value;
    return std::nullopt;
}

QList<NamedValue> namedValues(const QByteArray& typeName)
{
    const std::span<const NamedValue> t = table(typeName);
    // Returns a copy; an unknown type gives an empty list.
    return QList<NamedValue>(t.begin(), t.end());
}

} // namespace StreamIdents
