/*
 * Checks the colour helpers and the two picker entry points. A TColor keeps red in its low byte
 * and blue in its third, as the screen colours in the cases show, and its text form is $ followed
 * by eight hex digits. Parsing also accepts a 0x prefix and leaves the target untouched when the
 * text is bad. chooseColor and chooseFont call whatever editorPickers() holds, so ScriptedPickers
 * answers them here, and an empty picker set makes both report a cancel.
 */
#include "EditorsTestSupport.h"

#include "editors/EditorPickers.h"
#include "graphics/TFont.h"

#include <QColor>

#include <gtest/gtest.h>

TEST(EditorPickers, ColourValuesAndTheirTexts)
{
    struct Case {
        TColor color;
        QString text;
        QColor screen;
    };
    const Case cases[] = {
        {0x000000, "$00000000", QColor(0, 0, 0)},
        {0x0000FF, "$000000FF", QColor(255, 0, 0)},
        {0x004080FF, "$004080FF", QColor(255, 128, 64)},
        {0xFF0000, "$00FF0000", QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorHexText(c.color), c.text);
        EXPECT_EQ(toQColor(c.color), c.screen) << c.text.toStdString();
        EXPECT_EQ(fromQColor(c.screen), c.color) << c.text.toStdString();
        // read starts at -1, so a parse that returned true without writing anything would fail the
        // check.
        TColor read = -1;
        ASSERT_TRUE(colorFromHexText(c.text, read));
        EXPECT_EQ(read, c.color);
    }
    // 7 is a marker value that every bad input must leave unchanged.
    TColor color = 7;
    for (const char* bad : {"", "$", "xyz", "$123456789", "0x"})
        EXPECT_FALSE(colorFromHexText(QString::fromLatin1(bad), color)) << bad;
    EXPECT_EQ(color, 7);
    ASSERT_TRUE(colorFromHexText(QStringLiteral("0x00ff00"), color));
    EXPECT_EQ(color, 0x00FF00);
}

TEST(EditorPickers, AskThroughTheInstalledPickers)
{
    TFont font;
    font.SetData(makeFont(QStringLiteral("宋体"), 12, 0x0000FF, 0));
    TColor color = 0x123456;
    {
        ScriptedPickers pickers;
        pickers.colorAnswers << 0x00FF00;
        pickers.fontAnswers << makeFont(QStringLiteral("黑体"), 30, 0x0000FF, TFontData::Bold);
        EXPECT_TRUE(chooseColor(nullptr, color));
        EXPECT_EQ(color, 0x00FF00);
        EXPECT_TRUE(chooseFont(nullptr, font));
        EXPECT_EQ(font.Name(), QStringLiteral("黑体"));
        EXPECT_EQ(font.Size(), 30);
        EXPECT_FALSE(chooseColor(nullptr, color)) << "no answer left: cancelled";
        EXPECT_EQ(color, 0x00FF00);
        EXPECT_EQ(pickers.fontsAskedWith.size(), 1);
        EXPECT_EQ(pickers.fontsAskedWith[0].Name, QStringLiteral("宋体"));
    }
    // The global pickers are saved before being emptied and restored afterwards, so later tests
    // keep the pickers ScriptedPickers' destructor put back.
    const EditorPickers saved = editorPickers();
    editorPickers() = {};
    EXPECT_FALSE(chooseColor(nullptr, color)) << "nothing installed asks nothing";
    EXPECT_FALSE(chooseFont(nullptr, font));
    editorPickers() = saved;
}
