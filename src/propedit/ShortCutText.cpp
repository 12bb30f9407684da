/*
 * Converts shortcuts, a key code in the low byte plus Shift, Ctrl and Alt bits, to display text
 * and back. keyText names one key and toText puts modifier prefixes before that name. fromText
 * strips the prefixes, then searches keyText over every code for the remaining text. predefined
 * builds the drop-down list once, on its first call.
 */
#include "propedit/ShortCutText.h"

namespace {

using namespace ShortCutBits;

// Names of the keys without a text of their own, as a US keyboard names them (the
// same names the main window's key handling uses).
QString otherKeyName(int key)
{
    // Fallback for codes outside keyText's own cases and ranges; any code not listed here yields
    // an empty string.
    switch (key) {
    case 16: return QStringLiteral("Shift");
    case 17: return QStringLiteral("Ctrl");
    case 18: return QStringLiteral("Alt");
    case 19: return QStringLiteral("Pause");
    case 20: return QStringLiteral("Caps Lock");
    case 44: return QStringLiteral("Print Screen");
    case 106: return QStringLiteral("Num *");
    case 107: return QStringLiteral("Num +");
    case 109: return QStringLiteral("Num -");
    case 110: return QStringLiteral("Num Del");
    case 111: return QStringLiteral("Num /");
    case 144: return QStringLiteral("Num Lock");
    case 145: return QStringLiteral("Scroll Lock");
    case 186: return QStringLiteral(";");
    case 187: return QStringLiteral("=");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("'");
    default: return {};
    }
}

// Matches without regard to case, so "ctrl+a" and "CTRL+A" parse alike. The text is shortened only
// on a match, and the result tells the caller's loop whether to go round again.
bool stripPrefix(QString& text, QLatin1String prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    text.remove(0, prefix.size());
    return true;
}

} // namespace

namespace ShortCutText {

QString keyText(int key)
{
    switch (key) {
    case 8: return QStringLiteral("退格键");
    case 9: return QStringLiteral("制表键(Tab)");
    case 13: return QStringLiteral("回车键");
    case 27: return QStringLiteral("ESC键");
    case 32: return QStringLiteral("空格键");
    case 33: return QStringLiteral("PgUp");
    case 34: return QStringLiteral("PgDn");
    case 35: return QStringLiteral("End");
    case 36: return QStringLiteral("Home");
    case 37: return QStringLiteral("左键←");
    case 38: return QStringLiteral("上键↑");
    case 39: return QStringLiteral("右键→");
    case 40: return QStringLiteral("下键↓");
    case 45: return QStringLiteral("Insert");
    case 46: return QStringLiteral("Delete");
    default: break;
    }
    // Digits 48-57 and letters 65-90 are their own characters. Codes 96-105 drop by 48 onto the
    // same digits, so 101 gives "5". Codes 112-135 become F1-F24, so 116 gives "F5".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
        return QString(QChar(key));
    if (key >= 96 && key <= 105)
        return QString(QChar(key - 48));
    if (key >= 112 && key <= 135)
        return QStringLiteral("F%1").arg(key - 111);
    return otherKeyName(key);
}

QString toText(TShortCut shortcut)
{
    // Only the low byte picks the key. Without a key name the modifiers are not shown either, so a
    // value holding only modifier bits gives empty text.
    const QString key = keyText(shortcut & 0xFF);
    if (key.isEmpty())
        return {};
    QString text;
    if (shortcut & Shift)
        text += QStringLiteral("Shift+");
    if (shortcut & Ctrl)
        text += QStringLiteral("Ctrl+");
    if (shortcut & Alt)
        text += QStringLiteral("Alt+");
    return text + key;
}

TShortCut fromText(const QString& text)
{
    QString rest = text;
    TShortCut modifiers = 0;
    // Prefixes may come in any order and may repeat, each only ORing in its bit. For example,
    // "Alt+^Shift+x" gives Shift, Ctrl and Alt with key 88. "Shift" without "+" is not a prefix
    // and is matched as the key name of code 16.
    for (;;) {
        if (stripPrefix(rest, QLatin1String("Shift+")))
            modifiers |= Shift;
        else if (stripPrefix(rest, QLatin1String("^")) || stripPrefix(rest, QLatin1String("Ctrl+")))
            modifiers |= Ctrl;
        else if (stripPrefix(rest, QLatin1String("Alt+")))
            modifiers |= Alt;
        else
            break;
    }
    if (rest.isEmpty())
        return 0;
    // The search runs upward from 8 and returns the first match, so text that two codes share
    // resolves to the lower code: "5" gives 53, never the keypad's 101.
    for (int key = 8; key <= 255; ++key)
        if (rest.compare(keyText(key), Qt::CaseInsensitive) == 0)
            return TShortCut(key | modifiers);
    return 0;
}

const QList<TShortCut>& predefined()
{
    static const QList<TShortCut> list = [] {
        // Counts: 14 plain keys, 26 Ctrl letters, 11 Ctrl keys, 26 Ctrl+Alt letters and 4 × 12
        // function keys, 125 in all.
        QList<TShortCut> l = {32, 13, 8, 27, 38, 40, 37, 39, 45, 46, 36, 35, 33, 34};
        for (int k = 'A'; k <= 'Z'; ++k)
            l << TShortCut(Ctrl | k);
        for (int k : {38, 40, 37, 39, 13, 45, 46, 36, 35, 33, 34})
            l << TShortCut(Ctrl | k);
        for (int k = 'A'; k <= 'Z'; ++k)
            l << TShortCut(Ctrl | Alt | k);
        for (TShortCut mods : {TShortCut(0), Ctrl, Shift, TShortCut(Shift | Ctrl)})
            for (int k = 112; k <= 123; ++k)
                l << TShortCut(mods | k);
        return l;
    }();
    return list;
}

} // namespace ShortCutText
