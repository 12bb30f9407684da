#include "platform/Gbk.h"

#include <gtest/gtest.h>

TEST(Gbk, EncodesChineseAsTwoBytesEach)
{
    // "默认名单" in GBK: C4AC C8CF C3FB B5A5
    EXPECT_EQ(Gbk::encode(QStringLiteral("默认名单")).toHex().toUpper(), "C4ACC8CFC3FBB5A5");
    EXPECT_EQ(Gbk::byteLength(QStringLiteral("a宋体b")), 6);
    EXPECT_EQ(Gbk::encode(QString()), QByteArray());
}

TEST(Gbk, RoundTripsMixedText)
{
    const QString text = QStringLiteral("抽 奖 仪 式 %General% 0x1F\r\n[默认名单]");
    EXPECT_EQ(Gbk::decode(Gbk::encode(text)), text);
}

TEST(Gbk, UnencodableCharacterBecomesQuestionMarkAndTheRestSurvives)
{
    EXPECT_EQ(Gbk::encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
}

TEST(Gbk, DecodeAutoPrefersUtf8WhenValid)
{
    const QString text = QStringLiteral("张三");
    EXPECT_EQ(Gbk::decodeAuto(text.toUtf8()), text);
    EXPECT_EQ(Gbk::decodeAuto("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(Gbk::decodeAuto(Gbk::encode(text)), text);
}
