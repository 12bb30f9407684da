/*
 * Translates Qt key events into the stored virtual-key shortcut values and forwards the text
 * conversions. fromQtKey tries the keypad codes first when the keypad modifier is set, then the
 * letter, digit and function-key ranges, then a table of named keys. shortcutFor adds the modifier
 * bits to that code. The text functions only call ShortCutText, so texts match the shortcut
 * editors'.
 */
#include "mainwin/VirtualKeys.h"

#include "propedit/ShortCutText.h"

#include <QHash>

namespace VirtualKeys {

namespace {

// Keys whose code does not follow from a range of Qt keys.
const QHash<int, int>& namedKeys()
{
    // Several Qt keys share a code because they are one physical key shifted or not; Key_Colon and
    // Key_Semicolon both give 0xBA.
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

} // namespace

int fromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Checked before the ranges because keypad digits and operators report the same Qt keys as the
    // main keys.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        // A keypad key missing from this table falls through to the main-key rules below.
        if (const auto it = keypadKeys().constFind(key); it != keypadKeys().constEnd())
            return it.value();
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    // Any other key absent from the table gives 0.
    return namedKeys().value(key, 0);
}

TShortCut shortcutFor(int key, Qt::KeyboardModifiers modifiers)
{
    const int code = fromQtKey(key, modifiers);
    if (code == 0)
        return 0;
    TShortCut value = TShortCut(code);
    // Ctrl+Shift+F5 gives 0x74 | 0x2000 | 0x4000 = 0x6074.
    if (modifiers.testFlag(Qt::ShiftModifier))
        value |= ShortCutBits::Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        value |= ShortCutBits::Ctrl;
    if (modifiers.testFlag(Qt::AltModifier))
        value |= ShortCutBits::Alt;
    return value;
}

QString keyText(int virtualKey)
{
    return ShortCutText::keyText(virtualKey);
}

QString shortcutToText(TShortCut shortcut)
{
    return ShortCutText::toText(shortcut);
}

TShortCut textToShortcut(const QString& text)
{
    return ShortCutText::fromText(text);
}

} // namespace VirtualKeys
