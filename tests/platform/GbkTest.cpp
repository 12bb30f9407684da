#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// Without the C library's converters every text would encode to nothing: say so once,
// up front, instead of a page of empty results.
class ConvertersPresent : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const auto& [to, from] : {std::pair{"GB18030", "UTF-8"}, std::pair{"UTF-8", "GB18030"}}) {
            const iconv_t cd = iconv_open(to, from);
            ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1))
                << "missing: iconv converter " << from << " -> " << to << " (the C library's gconv modules)";
            iconv_close(cd);
        }
    }
};

const auto* const kConverters = ::testing::AddGlobalTestEnvironment(new ConvertersPresent);

} // namespace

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

// Texts typed on a UTF-8 desktop keep every character through a save and a load,
// and a text GBK can hold keeps exactly the bytes GBK gives it.
TEST(Gbk, CharactersOutsideGbkSurviveAndGbkBytesStayTheSame)
{
    struct Case {
        QString text;
        QByteArray hex;
        bool plainGbk;
    };
    const Case cases[] = {
        {QStringLiteral("a\U0001F600b"), "619439FC3662", false},          // emoji, 4 bytes in GB18030
        {QStringLiteral("\U00020000"), "95328236", false},                // CJK extension B
        {QStringLiteral("é"), "A8A6", true},                               // in GBK already
        {QStringLiteral("默认名单·—"), "C4ACC8CFC3FBB5A5A1A4A1AA", true},  // GBK bytes as they were
        {QStringLiteral("价€5"), "BCDB8035", true},                        // the Windows GBK euro byte
        {QStringLiteral("€\U0001F600€"), "809439FC3680", false},
        {QStringLiteral("ก9"), "8132CE3939", false},                      // Thai, then a digit
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Gbk::encode(c.text);
        EXPECT_EQ(bytes.toHex().toUpper(), c.hex) << c.text.toStdString();
        EXPECT_EQ(Gbk::decode(bytes), c.text) << c.text.toStdString();
        EXPECT_EQ(Gbk::byteLength(c.text), c.hex.size() / 2) << c.text.toStdString();
        EXPECT_EQ(Gbk::isPlainGbk(bytes), c.plainGbk) << c.text.toStdString();
    }
    // GB18030's own spelling of the euro sign reads too.
    EXPECT_EQ(Gbk::decode(QByteArray::fromHex("A2E3")), QStringLiteral("€"));
    // A byte that begins nothing valid still reads as a replacement, and the rest survives.
    EXPECT_EQ(Gbk::decode(QByteArray("a\xFF") + "b"), QStringLiteral("a\uFFFDb"));
}

TEST(Gbk, DecodeAutoPrefersUtf8WhenValid)
{
    const QString text = QStringLiteral("张三");
    EXPECT_EQ(Gbk::decodeAuto(text.toUtf8()), text);
    EXPECT_EQ(Gbk::decodeAuto("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(Gbk::decodeAuto(Gbk::encode(text)), text);
}
