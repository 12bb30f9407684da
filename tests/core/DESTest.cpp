/*
 * Checks TDesCipher against fixed cipher texts. encipher must give uppercase hex, two digits per
 * byte and sixteen per started 8-byte block, and decipher must give the text back. Further tests
 * pin how the output length grows and how decipher treats lower-case digits, an odd trailing digit
 * and a rest shorter than a block. A non-hex pair must throw IniError with an exact message.
 */
#include "core/DES.h"
#include "core/IniError.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("K4QW8ZR2M7PX5NB3HT6VJC");

// One row: key, plain text, and the expected cipher text as hex, where an empty text maps to an
// empty string.
struct KnownAnswer {
    QString key;
    QString plain;
    QString hex;
};

// Expected cipher texts computed with OpenSSL 3.0 (des-ecb, -nopad, legacy provider)
// over the GBK bytes NUL-padded to whole blocks.
const KnownAnswer kKnownAnswers[] = {
    {kKey, QString(), QString()},
    {kKey, QStringLiteral("abcdefgh"), QStringLiteral("BD9F6B4A7D7AA124")},
    {kKey, QStringLiteral("[%General%]"), QStringLiteral("1CD439706F0C1B165E80A5C6EF41856B")},
    {kKey, QStringLiteral("ThemeSkin=0"), QStringLiteral("6BBCCEA61CC702CFFFA8554EE730EF5C")},
    {kKey, QStringLiteral("123456789"), QStringLiteral("A92EDEFA7255630AC943F304B2A96F9D")},
    {kKey, QStringLiteral("12345678ABCDEFGH"),
     QStringLiteral("A92EDEFA7255630A5386C49449FEE507")},
    {kKey, QStringLiteral("一等奖"), QStringLiteral("1915947A0E22E864")},
    {kKey, QStringLiteral("SubTitle=抽 奖 仪 式"),
     QStringLiteral("05735814F4372CBFA9A1300FC6CF7E6DD5601177D56C6C75")},
    {kKey, QStringLiteral("ShortCutApplic=a\r\nb"),
     QStringLiteral("FFCF71FC02946C828AFED70D6B4318F454339138D138B7ED")},
    // Only the first 8 key bytes count, and the low (parity) bit of each has no effect.
    {QStringLiteral("K4QW8ZR2"), QStringLiteral("abcdefgh"), QStringLiteral("BD9F6B4A7D7AA124")},
    {QStringLiteral("K4QW8ZR3"), QStringLiteral("abcdefgh"), QStringLiteral("BD9F6B4A7D7AA124")},
    // A short key is NUL-padded; the empty key is a weak DES key and still enciphers.
    {QStringLiteral("abc"), QStringLiteral("abcdefgh"), QStringLiteral("1EF7E3C5000372E4")},
    {QString(), QStringLiteral("abcdefgh"), QStringLiteral("A844348FA6FD9360")},
};

TEST(DESTest, MatchesIndependentImplementationBothWays)
{
    // SCOPED_TRACE labels each failure with its text and key; both directions are checked per row,
    // so a text that enciphers correctly but fails the round trip still shows.
    for (const KnownAnswer& c : kKnownAnswers) {
        SCOPED_TRACE(c.plain.toStdString() + " / key " + c.key.toStdString());
        const TDesCipher cipher(c.key);
        EXPECT_EQ(cipher.encipher(c.plain), c.hex);
        EXPECT_EQ(cipher.decipher(c.hex), c.plain);
    }
}

TEST(DESTest, LengthGrowsBySixteenDigitsPerStartedBlock)
{
    const TDesCipher cipher(kKey);
    // Exactly 8 characters fill one block, 16 digits, with no extra block added for a whole
    // multiple of 8; lengths 9..16 need two blocks, 32 digits.
    EXPECT_EQ(cipher.encipher(QString(8, u'x')).size(), 16);
    for (int length = 9; length <= 16; ++length)
        EXPECT_EQ(cipher.encipher(QString(length, u'x')).size(), 32) << length;
    EXPECT_EQ(cipher.encipher(QStringLiteral("奖")).size(), 16); // 2 GBK bytes
}

TEST(DESTest, DecipherAcceptsLowerCaseAndIgnoresOddTailAndShortRest)
{
    const TDesCipher cipher(kKey);
    EXPECT_EQ(cipher.decipher(QStringLiteral("bd9f6b4a7d7aa124")), QStringLiteral("abcdefgh"));
    // Seventeen digits: the odd last one is dropped and the first block deciphers as usual.
    EXPECT_EQ(cipher.decipher(QStringLiteral("BD9F6B4A7D7AA1247")), QStringLiteral("abcdefgh"));
    // A rest shorter than a block is dropped.
    EXPECT_EQ(cipher.decipher(QStringLiteral("BD9F6B4A7D7AA124A92E")), QStringLiteral("abcdefgh"));
    // Four digits make two bytes, less than a block, so nothing is produced.
    EXPECT_EQ(cipher.decipher(QStringLiteral("A92E")), QString());
    EXPECT_EQ(cipher.decipher(QString()), QString());
}

TEST(DESTest, NonHexPairFailsWithExactText)
{
    const TDesCipher cipher(kKey);
    // Each input holds a pair that is not two hex digits: letters, a G, a space and a sign. "+1"
    // must throw even though it is shorter than a block, so pairs are checked before a short rest
    // is dropped.
    for (const QString& bad : {QStringLiteral("ThemeSkin=0"), QStringLiteral("BD9F6B4A7D7AA12G"),
                               QStringLiteral("BD9F 6B4A7D7AA124"), QStringLiteral("+1")}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            cipher.decipher(bad);
            ADD_FAILURE() << "no error";
        } catch (const IniError& e) {
            // EXPECT_STREQ compares the message text, not the pointer.
            EXPECT_STREQ(e.what(), "Error: not a Hex String");
        }
    }
}

} // namespace
