/*
 * Tests VirtualKeys' conversions between Qt key events, shortcut values and display texts.
 * shortcutFor packs a Qt key and its modifiers into a value: a key code in the low byte, plus
 * Shift as 0x2000, Ctrl as 0x4000 and Alt as 0x8000. shortcutToText and textToShortcut map values
 * to texts and back. Lenient spellings are also read, and some keys share one text.
 */
#include "mainwin/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    TShortCut expected;
};

TEST(VirtualKeys, QtKeysBecomeShortcutValues)
{
    // Shift+Ctrl+F5 gives 0x2000 | 0x4000 | 0x74 = 0x6074. The keypad modifier moves digits to
    // their own codes, so keypad 7 is 0x67 while the main 7 is 0x37. Return and keypad Enter both
    // give 0x0D. Shift+1 arrives as Key_Exclam yet still maps to the digit 0x31. Keys with no code
    // give 0 whatever the modifiers.
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x0041},
        {Qt::Key_Z, Qt::NoModifier, 0x005A},
        {Qt::Key_O, Qt::ControlModifier, 0x404F},
        {Qt::Key_Space, Qt::NoModifier, 0x0020},
        {Qt::Key_Escape, Qt::NoModifier, 0x001B},
        {Qt::Key_PageUp, Qt::ControlModifier, 0x4021},
        {Qt::Key_PageDown, Qt::NoModifier, 0x0022},
        {Qt::Key_Return, Qt::ControlModifier, 0x400D},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 0x400D},
        {Qt::Key_Home, Qt::ControlModifier, 0x4024},
        {Qt::Key_End, Qt::ControlModifier, 0x4023},
        {Qt::Key_Insert, Qt::ControlModifier, 0x402D},
        {Qt::Key_Delete, Qt::NoModifier, 0x002E},
        {Qt::Key_Left, Qt::ControlModifier, 0x4025},
        {Qt::Key_Up, Qt::ControlModifier, 0x4026},
        {Qt::Key_Right, Qt::ControlModifier, 0x4027},
        {Qt::Key_Down, Qt::ControlModifier, 0x4028},
        {Qt::Key_F1, Qt::NoModifier, 0x0070},
        {Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier, 0x6074},
        {Qt::Key_F12, Qt::AltModifier, 0x807B},
        {Qt::Key_7, Qt::NoModifier, 0x0037},
        {Qt::Key_7, Qt::KeypadModifier, 0x0067},
        {Qt::Key_0, Qt::KeypadModifier, 0x0060},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x006B},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x2031},   // Shift+1 reports '!'
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 0xE041},
        {Qt::Key_unknown, Qt::ControlModifier, 0},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    // A failure prints the Qt key in hexadecimal.
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKeys::shortcutFor(c.key, c.modifiers), c.expected)
            << "Qt key 0x" << std::hex << c.key;
}

struct TextCase {
    TShortCut shortcut;
    const char* text;
};

TEST(VirtualKeys, ShortcutTextsGoBothWays)
{
    // Every text must round trip: the value gives the text, and the text reads back as the value.
    // Modifiers are named Shift, then Ctrl, then Alt, as in 0xC041 = 0x4000 | 0x8000 | 0x41,
    // written "Ctrl+Alt+A".
    const TextCase cases[] = {
        {0x0020, "空格键"},          {0x404F, "Ctrl+O"},        {0x6074, "Shift+Ctrl+F5"},
        {0x4021, "Ctrl+PgUp"},       {0x400D, "Ctrl+回车键"},   {0x001B, "ESC键"},
        {0x4025, "Ctrl+左键←"},      {0xC041, "Ctrl+Alt+A"},    {0x0087, "F24"},
        {0x0008, "退格键"},          {0x0009, "制表键(Tab)"},   {0x002D, "Insert"},
    };
    for (const TextCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(VirtualKeys::shortcutToText(c.shortcut), text);
        EXPECT_EQ(VirtualKeys::textToShortcut(text), c.shortcut) << c.text;
    }
}

TEST(VirtualKeys, TextsAreReadLeniently)
{
    // A leading "^" is read as Ctrl, and key and modifier names are accepted in lower case.
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("^A")), 0x4041);
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("ctrl+a")), 0x4041);
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("shift+ctrl+f5")), 0x6074);
    // A keypad digit reads back as the main digit: the first code with that text wins.
    EXPECT_EQ(VirtualKeys::shortcutToText(0x0061), QStringLiteral("1"));
    // Both 0x0061 and 0x0031 show as "1", so reading "1" back gives the main digit 0x0031.
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("1")), 0x0031);
    // A modifier with no key, an unknown key name and an empty text all read as 0. A value holding
    // only the Ctrl bit has no text.
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("Ctrl+")), 0);
    EXPECT_EQ(VirtualKeys::textToShortcut(QStringLiteral("Ctrl+Nothing")), 0);
    EXPECT_EQ(VirtualKeys::textToShortcut(QString()), 0);
    EXPECT_EQ(VirtualKeys::shortcutToText(0x4000), QString());
}

} // namespace
