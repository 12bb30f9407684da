// Shortcut values and their texts, both ways.
#include "propedit/ShortCutText.h"

#include <gtest/gtest.h>

using namespace ShortCutBits;

// Each row is checked both ways: the shortcut must print as the text, and the text must parse back
// to the same shortcut. Modifier bits from ShortCutBits are ORed into the key code, and the
// printed text orders them Shift, Ctrl, Alt.
TEST(ShortCutText, KnownShortcutsRoundTripThroughTheirTexts)
{
    struct Case {
        TShortCut shortcut;
        const char* text;
    };
    // In this table the function keys are the codes 112 (F1), 116 (F5), 123 (F12) and 135 (F24).
    // Plain keys such as 8 or 33 carry no modifier bits and convert implicitly to TShortCut.
    const Case cases[] = {
        {TShortCut(Ctrl | 'A'), "Ctrl+A"},
        {TShortCut(Shift | Ctrl | 116), "Shift+Ctrl+F5"},
        {TShortCut(Ctrl | Alt | 'Z'), "Ctrl+Alt+Z"},
        {TShortCut(Shift | Ctrl | Alt | 135), "Shift+Ctrl+Alt+F24"},
        {8, "退格键"},
        {9, "制表键(Tab)"},
        {13, "回车键"},
        {27, "ESC键"},
        {32, "空格键"},
        {33, "PgUp"},
        {34, "PgDn"},
        {35, "End"},
        {36, "Home"},
        {37, "左键←"},
        {38, "上键↑"},
        {39, "右键→"},
        {40, "下键↓"},
        {45, "Insert"},
        {46, "Delete"},
        {'0', "0"},
        {'9', "9"},
        {TShortCut(Alt | 'Q'), "Alt+Q"},
        {112, "F1"},
        {TShortCut(Shift | 123), "Shift+F12"},
        {187, "="},
        {TShortCut(Ctrl | 44), "Ctrl+Print Screen"},
        {106, "Num *"},
    };
    for (const Case& c : cases) {
        // The trace labels any failure with the row's text, since several rows share one loop.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCutText::toText(c.shortcut), QString::fromUtf8(c.text));
        EXPECT_EQ(ShortCutText::fromText(QString::fromUtf8(c.text)), c.shortcut);
    }
}

// Typed input may use "^" for Ctrl, any letter case and any modifier order. An empty text, a
// modifier with no key, an unknown key name, F25 and a "-" separator all give 0.
TEST(ShortCutText, TypedTextsAcceptPrefixesInAnyCaseAndOrder)
{
    struct Case {
        const char* text;
        TShortCut shortcut;
    };
    const Case cases[] = {
        {"^A", TShortCut(Ctrl | 'A')},
        {"ctrl+a", TShortCut(Ctrl | 'A')},
        {"alt+shift+f5", TShortCut(Alt | Shift | 116)},
        {"^^x", TShortCut(Ctrl | 'X')},      // a repeated prefix adds nothing more
        {"esc键", 27},
        {"", 0},
        {"Ctrl+", 0},
        {"Shift+Ctrl+", 0},
        {"Ctrl+Nothing", 0},
        {"F25", 0},
        {"Ctrl-A", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutText::fromText(QString::fromUtf8(c.text)), c.shortcut) << c.text;
}

// Keypad codes 96 to 105 print like the main-row digits, so their texts are not unique.
TEST(ShortCutText, KeypadDigitsShowAsDigitsAndKeysWithoutANameGiveNoText)
{
    EXPECT_EQ(ShortCutText::toText(96), "0");
    EXPECT_EQ(ShortCutText::toText(TShortCut(Ctrl | 105)), "Ctrl+9");
    // Typed back, a digit is the main row's key (the first code with that text).
    EXPECT_EQ(ShortCutText::fromText("Ctrl+9"), TShortCut(Ctrl | '9'));
    // No key: no text, whatever the modifiers.
    EXPECT_EQ(ShortCutText::toText(0), "");
    EXPECT_EQ(ShortCutText::toText(Ctrl), "");
    // A key code with no name yields an empty text rather than "Shift+", just as a bare modifier
    // does.
    EXPECT_EQ(ShortCutText::toText(TShortCut(Shift | 0xFF)), "");
}

// The predefined list has 125 entries in a fixed order. The indexes mark where each group begins:
// plain keys from space, Ctrl+letters at 14, Ctrl+Alt+letters at 51, then F1, Ctrl+F1 and
// Shift+F1, with Shift+Ctrl+F12 last.
TEST(ShortCutText, ThePredefinedListHoldsTheOfferedShortcutsInOrder)
{
    const QList<TShortCut>& list = ShortCutText::predefined();
    ASSERT_EQ(list.size(), 125);
    EXPECT_EQ(ShortCutText::toText(list[0]), "空格键");
    EXPECT_EQ(ShortCutText::toText(list[13]), "PgDn");
    EXPECT_EQ(ShortCutText::toText(list[14]), "Ctrl+A");
    EXPECT_EQ(ShortCutText::toText(list[40]), "Ctrl+上键↑");
    EXPECT_EQ(ShortCutText::toText(list[51]), "Ctrl+Alt+A");
    EXPECT_EQ(ShortCutText::toText(list[77]), "F1");
    EXPECT_EQ(ShortCutText::toText(list[89]), "Ctrl+F1");
    EXPECT_EQ(ShortCutText::toText(list[101]), "Shift+F1");
    EXPECT_EQ(ShortCutText::toText(list[124]), "Shift+Ctrl+F12");
    // Every one has a text that leads back to it, and none repeats.
    for (TShortCut s : list) {
        // Both checks run on every entry: the text must lead back to the entry, and the entry must
        // appear exactly once.
        EXPECT_EQ(ShortCutText::fromText(ShortCutText::toText(s)), s) << s;
        EXPECT_EQ(list.count(s), 1) << s;
    }
}
