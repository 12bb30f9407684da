#include "mainwin/VirtualKeys.h"

#include <QHash>

namespace VirtualKeys {

namespace {

// Keys whose code does not follow from a range of Qt keys.
const QHash<int, int>& namedKeys()
{
    static const QHash<int, int> table{
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},
        {Qt::Key_Clear, 0x0C},     {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
        {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
        {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91},
        // The punctuation keys of a US keyboard, shifted or not.
        {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},    {Qt::Key_Equal, 0xBB},
        {Qt::Key_Plus, 0xBB},      {Qt::Key_Comma, 0xBC},    {Qt::Key_Less, 0xBC},
        {Qt::Key_Minus, 0xBD},     {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},
        {Qt::Key_Greater, 0xBE},   {Qt::Key_Slash, 0xBF},    {Qt::Key_Question, 0xBF},
        {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
        {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},
        {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
        {Qt::Key_QuoteDbl, 0xDE},
        // Shifted digits report their symbol; the key is still the digit's.
        {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},   {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},  {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    return table;
}

const QHash<int, int>& keypadKeys()
{
    static const QHash<int, int> table{
        {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},   {Qt::Key_Minus, 0x6D},
        {Qt::Key_Period, 0x6E},   {Qt::Key_Delete, 0x6E}, {Qt::Key_Slash, 0x6F},
        {Qt::Key_Enter, 0x0D},    {Qt::Key_Return, 0x0D},
    };
    return table;
}

// Names of the keys the display texts do not cover by rule.
const QHash<int, QString>& otherKeyNames()
{
    static const QHash<int, QString> table{
        {0x10, QStringLiteral("Shift")},      {0x11, QStringLiteral("Ctrl")},
        {0x12, QStringLiteral("Alt")},        {0x13, QStringLiteral("Pause")},
        {0x14, QStringLiteral("Caps Lock")},  {0x2C, QStringLiteral("Print Screen")},
        {0x6A, QStringLiteral("Num *")},      {0x6B, QStringLiteral("Num +")},
        {0x6D, QStringLiteral("Num -")},      {0x6E, QStringLiteral("Num Del")},
        {0x6F, QStringLiteral("Num /")},      {0x90, QStringLiteral("Num Lock")},
        {0x91, QStringLiteral("Scroll Lock")}, {0xBA, QStringLiteral(";")},
        {0xBB, QStringLiteral("=")},          {0xBC, QStringLiteral(",")},
        {0xBD, QStringLiteral("-")},          {0xBE, QStringLiteral(".")},
        {0xBF, QStringLiteral("/")},          {0xC0, QStringLiteral("`")},
        {0xDB, QStringLiteral("[")},          {0xDC, QStringLiteral("\\")},
        {0xDD, QStringLiteral("]")},          {0xDE, QStringLiteral("'")},
    };
    return table;
}

} // namespace

int fromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        if (const auto it = keypadKeys().constFind(key); it != keypadKeys().constEnd())
            return it.value();
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    return namedKeys().value(key, 0);
}

TShortCut shortcutFor(int key, Qt::KeyboardModifiers modifiers)
{
    const int code = fromQtKey(key, modifiers);
    if (code == 0)
        return 0;
    TShortCut value = TShortCut(code);
    if (modifiers.testFlag(Qt::ShiftModifier))
        value |= ShortCutBits::Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        value |= ShortCutBits::Ctrl;
    if (modifiers.testFlag(Qt::AltModifier))
        value |= ShortCutBits::Alt;
    return value;
}

QString keyText(int k)
{
    switch (k) {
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
    if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z'))
        return QString(QChar(k));
    if (k >= 96 && k <= 105)
        return QString(QChar(k - 48));
    if (k >= 112 && k <= 135)
        return QStringLiteral("F%1").arg(k - 111);
    return otherKeyNames().value(k);
}

QString shortcutToText(TShortCut shortcut)
{
    const QString key = keyText(shortcut & 0xFF);
    if (key.isEmpty())
        return {};
    QString text;
    if (shortcut & ShortCutBits::Shift)
        text += QStringLiteral("Shift+");
    if (shortcut & ShortCutBits::Ctrl)
        text += QStringLiteral("Ctrl+");
    if (shortcut & ShortCutBits::Alt)
        text += QStringLiteral("Alt+");
    return text + key;
}

TShortCut textToShortcut(const QString& text)
{
    struct Prefix {
        QString text;
        TShortCut bit;
    };
    static const Prefix prefixes[] = {{QStringLiteral("Shift+"), ShortCutBits::Shift},
                                      {QStringLiteral("^"), ShortCutBits::Ctrl},
                                      {QStringLiteral("Ctrl+"), ShortCutBits::Ctrl},
                                      {QStringLiteral("Alt+"), ShortCutBits::Alt}};
    QString rest = text;
    TShortCut modifiers = 0;
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const Prefix& p : prefixes) {
            if (rest.startsWith(p.text, Qt::CaseInsensitive)) {
                modifiers |= p.bit;
                rest.remove(0, p.text.size());
                stripped = true;
            }
        }
    }
    if (rest.isEmpty())
        return 0;
    for (int k = 8; k <= 0xFF; ++k) {
        const QString name = keyText(k);
        if (!name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0)
            return TShortCut(modifiers | k);
    }
    return 0;
}

} // namespace VirtualKeys
