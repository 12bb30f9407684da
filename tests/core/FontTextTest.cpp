/*
 * Tests the text form of TFontData that fontToText writes and fontFromText reads: a 32-character
 * hexadecimal header (colour 8, height 8, size 4, pixels per inch 4, pitch 1, character set 2,
 * style 1, name length 4), then the face name. Reading recomputes the pixel height from size and
 * pixels per inch, counts the name length in GBK bytes, and changes the font only when the text
 * parses; the last test converts to and from QFont.
 */
#include "core/FontText.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

TFontData songTi12()
{
    TFontData font = makeFont(QStringLiteral("宋体"), 12, 0x000000FF,
                              TFontData::Bold | TFontData::Italic);
    font.Charset = 134;
    return font;
}

} // namespace

TEST(FontText, WritesTheFixedFieldsThenTheName)
{
    // 12 points at 96 pixels per inch is 12 × 96 / 72 = 16 pixels, stored negative as a character
    // height.
    EXPECT_EQ(fontToText(songTi12()), QStringLiteral("000000FF"   // colour
                                                     "FFFFFFF0"   // height -16
                                                     "000C"       // 12 points
                                                     "0060"       // 96 pixels per inch
                                                     "0"          // pitch
                                                     "86"         // character set 134
                                                     "3"          // bold, italic
                                                     "0004"       // GBK bytes of the name
                                                     "宋体"));
}

TEST(FontText, TwelvePointSongTiRoundTrips)
{
    const TFontData written = songTi12();
    // Every field starts different, so the final equality shows each one was overwritten.
    TFontData read = makeFont(QStringLiteral("Other"), 30, 0x00FFFFFF, 0);
    ASSERT_TRUE(fontFromText(fontToText(written), read));
    EXPECT_EQ(read.Color, 0x000000FF);
    EXPECT_EQ(read.size(), 12);
    EXPECT_EQ(read.Style, TFontData::Bold | TFontData::Italic);
    EXPECT_EQ(read.Charset, 134);
    EXPECT_EQ(read.Name, QStringLiteral("宋体"));
    EXPECT_EQ(read, written);
}

TEST(FontText, ShortTextLeavesTheFontUnchanged)
{
    for (const QString& text : {QString(), QStringLiteral("00FFFFFF"),
                                QStringLiteral("000000FFFFFFFFF0000C006008630004")}) {
        TFontData font = songTi12();
        EXPECT_TRUE(fontFromText(text, font)) << text.toStdString();
        EXPECT_EQ(font, songTi12()) << text.toStdString();
    }
}

TEST(FontText, NonHexFieldFailsAndLeavesTheFontUnchanged)
{
    // One bad character in each field in turn.
    const QString good = fontToText(makeFont(QStringLiteral("Arial"), 20, 0x123456, 0));
    // Each pair or single position falls at the start or end of colour, height, size, pixels per
    // inch, pitch, character set, style and name length in turn.
    for (const int position : {0, 7, 8, 15, 16, 20, 24, 25, 27, 28, 31}) {
        QString text = good;
        text[position] = u'G';
        TFontData font = songTi12();
        EXPECT_FALSE(fontFromText(text, font)) << "position " << position;
        EXPECT_EQ(font, songTi12()) << "position " << position;
    }
    TFontData font = songTi12();
    // A leading minus sign in an otherwise valid text fails too, so a field must be hex digits
    // only.
    EXPECT_FALSE(fontFromText(QStringLiteral("-00000FFFFFFFFF0000C0060086300041"), font));
    EXPECT_EQ(font, songTi12());
}

TEST(FontText, SizeDecidesOverHeight)
{
    // Height field says 100 pixels, size field 12 points at 96 pixels per inch.
    TFontData font;
    // The stored height is discarded and recomputed as −(12 × 96 / 72) = −16.
    ASSERT_TRUE(fontFromText(QStringLiteral("00000000" "FFFFFF9C" "000C" "0060" "0" "00" "0" "0005" "Arial"), font));
    EXPECT_EQ(font.size(), 12);
    EXPECT_EQ(font.Height, -16);
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
}

TEST(FontText, SizeFollowsTheStoredPixelsPerInch)
{
    TFontData font;
    // From the stored 0078, which is 120: 12 × 120 / 72 = 20, so the height becomes −20.
    ASSERT_TRUE(fontFromText(QStringLiteral("00000000" "FFFFFFF0" "000C" "0078" "0" "00" "0" "0005" "Arial"), font));
    EXPECT_EQ(font.PixelsPerInch, 120);
    EXPECT_EQ(font.size(), 12);
    EXPECT_EQ(font.Height, -20);
}

TEST(FontText, NameLengthCountsGbkBytes)
{
    TFontData font;
    // 宋体 is four GBK bytes, so a length of 0002 keeps only the first character.
    ASSERT_TRUE(fontFromText(QStringLiteral("00000000" "FFFFFFF0" "000C" "0060" "0" "00" "0" "0002" "宋体"), font));
    EXPECT_EQ(font.Name, QStringLiteral("宋"));

    // A length beyond the text takes what is there.
    ASSERT_TRUE(fontFromText(QStringLiteral("00000000" "FFFFFFF0" "000C" "0060" "0" "00" "0" "00FF" "黑体"), font));
    EXPECT_EQ(font.Name, QStringLiteral("黑体"));

    const TFontData mixed = makeFont(QStringLiteral("微软 YaHei"), 9, 0, 0);
    // Two Chinese characters at two GBK bytes each, a space and five letters: 4 + 1 + 5 = 10, hex
    // 000A at positions 28 to 31.
    EXPECT_EQ(fontToText(mixed).mid(28, 4), QStringLiteral("000A"));
}

TEST(FontText, CellHeightSurvivesWithoutShiftingFields)
{
    // A positive height (cell height) gives a negative size, which keeps its four digits.
    TFontData cell;
    cell.Height = 20;
    cell.Name = QStringLiteral("Arial");
    const QString text = fontToText(cell);
    EXPECT_EQ(text.size(), 32 + 5);
    // Cell height 20 at 96 pixels per inch is 20 × 72 / 96 = 15 points, stored as −15, which is
    // FFF1 in four hex digits.
    EXPECT_EQ(text.mid(16, 4), QStringLiteral("FFF1"));
    TFontData read;
    ASSERT_TRUE(fontFromText(text, read));
    EXPECT_EQ(read, cell);
}

TEST(FontText, ZeroPixelsPerInchDoesNotCrash)
{
    TFontData font;
    // Zero pixels per inch still loads: the name is read and writing gives 32 + 5 characters.
    ASSERT_TRUE(fontFromText(QStringLiteral("00000000" "FFFFFFF0" "000C" "0000" "0" "00" "0" "0005" "Arial"), font));
    EXPECT_EQ(font.PixelsPerInch, 0);
    EXPECT_EQ(font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(fontToText(font).size(), 32 + 5);
}

TEST(FontText, QFontConversionKeepsFaceSizeAndStyle)
{
    TFontData data = makeFont(QStringLiteral("黑体"), 35, 0x00FFFFFF,
                              TFontData::Bold | TFontData::Underline | TFontData::StrikeOut);
    const QFont font = data.toQFont();
    EXPECT_EQ(font.family(), QStringLiteral("黑体"));
    EXPECT_EQ(font.pointSize(), 35);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    // QFont carries no colour, so it is passed in separately on the way back.
    const TFontData back = TFontData::fromQFont(font, 0x00FFFFFF);
    EXPECT_EQ(back, data);
}
